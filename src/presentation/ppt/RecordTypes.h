#pragma once

#include <QtGlobal>

namespace calvenne::ppt {

// Record types of the PowerPoint Document stream and of the OfficeArt
// drawing records inside it, only those the reader looks at.
namespace rt {
constexpr quint16 Document = 0x03E8;
constexpr quint16 DocumentAtom = 0x03E9;
constexpr quint16 Slide = 0x03EE;
constexpr quint16 SlideAtom = 0x03EF;
constexpr quint16 Environment = 0x03F2;
constexpr quint16 MainMaster = 0x03F8;
constexpr quint16 DrawingGroup = 0x040B;
constexpr quint16 ColorSchemeAtom = 0x07F0;
constexpr quint16 FontCollection = 0x07D5;
constexpr quint16 StyleTextPropAtom = 0x0FA1;
constexpr quint16 TxMasterStyleAtom = 0x0FA3;
constexpr quint16 TextRulerAtom = 0x0FA6;
constexpr quint16 FontEntityAtom = 0x0FB7;
constexpr quint16 SlidePersistAtom = 0x03F3;
constexpr quint16 Drawing = 0x040C;
constexpr quint16 ExObjList = 0x0409;
constexpr quint16 ExternalObjectRefAtom = 0x0BC1;
constexpr quint16 PlaceholderAtom = 0x0BC3;
constexpr quint16 OutlineTextRefAtom = 0x0F9E;
constexpr quint16 TextHeaderAtom = 0x0F9F;
constexpr quint16 TextCharsAtom = 0x0FA0;
constexpr quint16 TextBytesAtom = 0x0FA8;
constexpr quint16 SlideNumberMCAtom = 0x0FD8;
constexpr quint16 DateTimeMCAtom = 0x0FF7;
constexpr quint16 GenericDateMCAtom = 0x0FF8;
constexpr quint16 HeaderMCAtom = 0x0FF9;
constexpr quint16 FooterMCAtom = 0x0FFA;
constexpr quint16 RtfDateTimeMCAtom = 0x1015;
constexpr quint16 HeadersFooters = 0x0FD9;
constexpr quint16 HeadersFootersAtom = 0x0FDA;
constexpr quint16 CString = 0x0FBA;
constexpr quint16 StyleTextProp9Atom = 0x0FAC;
constexpr quint16 ProgTags = 0x1388;
constexpr quint16 ProgBinaryTag = 0x138A;
constexpr quint16 BinaryTagData = 0x138B;
constexpr quint16 TextInteractiveInfoAtom = 0x0FDF;
constexpr quint16 InteractiveInfo = 0x0FF2;
constexpr quint16 InteractiveInfoAtom = 0x0FF3;
constexpr quint16 ExternalOleObjectAtom = 0x0FC3;
constexpr quint16 SlideListWithText = 0x0FF0;
constexpr quint16 UserEditAtom = 0x0FF5;
constexpr quint16 CurrentUserAtom = 0x0FF6;
constexpr quint16 ExternalMediaAtom = 0x1004;
constexpr quint16 PersistDirectoryAtom = 0x1772;

// OfficeArt (drawing) records.
constexpr quint16 DggContainer = 0xF000;
constexpr quint16 BStoreContainer = 0xF001;
constexpr quint16 DgContainer = 0xF002;
constexpr quint16 SpgrContainer = 0xF003;
constexpr quint16 SpContainer = 0xF004;
constexpr quint16 BSE = 0xF007;
constexpr quint16 FSPGR = 0xF009;
constexpr quint16 FSP = 0xF00A;
constexpr quint16 FOPT = 0xF00B;
constexpr quint16 ClientTextbox = 0xF00D;
constexpr quint16 ChildAnchor = 0xF00F;
constexpr quint16 ClientAnchor = 0xF010;
constexpr quint16 ClientData = 0xF011;
constexpr quint16 SecondaryFOPT = 0xF121;
constexpr quint16 TertiaryFOPT = 0xF122;
// Blips, in the Pictures stream or inside a BSE.
constexpr quint16 FirstBlip = 0xF018;
constexpr quint16 BlipEmf = 0xF01A;
constexpr quint16 BlipWmf = 0xF01B;
constexpr quint16 BlipPict = 0xF01C;
constexpr quint16 BlipJpeg = 0xF01D;
constexpr quint16 BlipPng = 0xF01E;
constexpr quint16 BlipDib = 0xF01F;
constexpr quint16 BlipTiff = 0xF029;
constexpr quint16 BlipJpegCmyk = 0xF02A;
constexpr quint16 LastBlip = 0xF117;
} // namespace rt

} // namespace calvenne::ppt
