/*
 * Names the record type numbers matched against PptRecord::type, the 16-bit field read at offset 2
 * of each record header. Whether a record has children is decided by its version, not by these
 * values. There are two groups: document records, all below 0x1800, and OfficeArt drawing records,
 * all in the 0xF000 range, so the two groups never share a value.
 */
#pragma once

#include <QtGlobal>

namespace calvenne::ppt {

// Record types of the PowerPoint Document stream and of the OfficeArt
// drawing records inside it, only those the reader looks at.
namespace rt {
// Several children can share a type; findChild also takes an instance to tell such records apart.
constexpr quint16 kDocument = 0x03E8;
constexpr quint16 kDocumentAtom = 0x03E9;
constexpr quint16 kSlide = 0x03EE;
constexpr quint16 kSlideAtom = 0x03EF;
constexpr quint16 kEnvironment = 0x03F2;
constexpr quint16 kMainMaster = 0x03F8;
constexpr quint16 kDrawingGroup = 0x040B;
constexpr quint16 kColorSchemeAtom = 0x07F0;
constexpr quint16 kFontCollection = 0x07D5;
constexpr quint16 kStyleTextPropAtom = 0x0FA1;
constexpr quint16 kTxMasterStyleAtom = 0x0FA3;
constexpr quint16 kTextRulerAtom = 0x0FA6;
constexpr quint16 kFontEntityAtom = 0x0FB7;
// The constants are used by name, so their order here does not follow their values.
constexpr quint16 kSlidePersistAtom = 0x03F3;
constexpr quint16 kDrawing = 0x040C;
constexpr quint16 kExObjList = 0x0409;
constexpr quint16 kExternalObjectRefAtom = 0x0BC1;
constexpr quint16 kPlaceholderAtom = 0x0BC3;
constexpr quint16 kOutlineTextRefAtom = 0x0F9E;
constexpr quint16 kTextHeaderAtom = 0x0F9F;
constexpr quint16 kTextCharsAtom = 0x0FA0;
constexpr quint16 kTextBytesAtom = 0x0FA8;
constexpr quint16 kSlideNumberMCAtom = 0x0FD8;
constexpr quint16 kDateTimeMCAtom = 0x0FF7;
constexpr quint16 kGenericDateMCAtom = 0x0FF8;
constexpr quint16 kHeaderMCAtom = 0x0FF9;
constexpr quint16 kFooterMCAtom = 0x0FFA;
constexpr quint16 kRtfDateTimeMCAtom = 0x1015;
constexpr quint16 kHeadersFooters = 0x0FD9;
constexpr quint16 kHeadersFootersAtom = 0x0FDA;
constexpr quint16 kCString = 0x0FBA;
constexpr quint16 kStyleTextProp9Atom = 0x0FAC;
constexpr quint16 kProgTags = 0x1388;
constexpr quint16 kProgBinaryTag = 0x138A;
constexpr quint16 kBinaryTagData = 0x138B;
constexpr quint16 kTextInteractiveInfoAtom = 0x0FDF;
constexpr quint16 kInteractiveInfo = 0x0FF2;
constexpr quint16 kInteractiveInfoAtom = 0x0FF3;
constexpr quint16 kExternalOleObjectAtom = 0x0FC3;
constexpr quint16 kSlideListWithText = 0x0FF0;
constexpr quint16 kUserEditAtom = 0x0FF5;
constexpr quint16 kCurrentUserAtom = 0x0FF6;
constexpr quint16 kExternalMediaAtom = 0x1004;
constexpr quint16 kPersistDirectoryAtom = 0x1772;

// OfficeArt (drawing) records.
constexpr quint16 kDggContainer = 0xF000;
// These containers and atoms all lie below 0xF018, outside the range kFirstBlip to kLastBlip.
constexpr quint16 kBStoreContainer = 0xF001;
constexpr quint16 kDgContainer = 0xF002;
constexpr quint16 kSpgrContainer = 0xF003;
constexpr quint16 kSpContainer = 0xF004;
constexpr quint16 kBSE = 0xF007;
constexpr quint16 kFSPGR = 0xF009;
constexpr quint16 kFSP = 0xF00A;
constexpr quint16 kFOPT = 0xF00B;
constexpr quint16 kClientTextbox = 0xF00D;
constexpr quint16 kChildAnchor = 0xF00F;
constexpr quint16 kClientAnchor = 0xF010;
constexpr quint16 kClientData = 0xF011;
// These two FOPT variants lie above kLastBlip, so a blip range test leaves them out as well.
constexpr quint16 kSecondaryFOPT = 0xF121;
constexpr quint16 kTertiaryFOPT = 0xF122;
// Blips, in the Pictures stream or inside a BSE.
constexpr quint16 kFirstBlip = 0xF018;
// Every named blip type lies inside kFirstBlip to kLastBlip, so a range test accepts them, and
// also accepts any type that falls between them.
constexpr quint16 kBlipEmf = 0xF01A;
constexpr quint16 kBlipWmf = 0xF01B;
constexpr quint16 kBlipPict = 0xF01C;
constexpr quint16 kBlipJpeg = 0xF01D;
constexpr quint16 kBlipPng = 0xF01E;
constexpr quint16 kBlipDib = 0xF01F;
constexpr quint16 kBlipTiff = 0xF029;
constexpr quint16 kBlipJpegCmyk = 0xF02A;
constexpr quint16 kLastBlip = 0xF117;
} // namespace rt

} // namespace calvenne::ppt
