#pragma once

#include <QtGlobal>

namespace calvenne::ppt {

// Record types of the PowerPoint Document stream and of the OfficeArt
// drawing records inside it, only those the reader looks at.
namespace rt {
constexpr quint16 Document = 0x03E8;
constexpr quint16 DocumentAtom = 0x03E9;
constexpr quint16 Slide = 0x03EE;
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
constexpr quint16 ExternalOleObjectAtom = 0x0FC3;
constexpr quint16 SlideListWithText = 0x0FF0;
constexpr quint16 UserEditAtom = 0x0FF5;
constexpr quint16 CurrentUserAtom = 0x0FF6;
constexpr quint16 ExternalMediaAtom = 0x1004;
constexpr quint16 PersistDirectoryAtom = 0x1772;

// OfficeArt (drawing) records.
constexpr quint16 DgContainer = 0xF002;
constexpr quint16 SpgrContainer = 0xF003;
constexpr quint16 SpContainer = 0xF004;
constexpr quint16 FSP = 0xF00A;
constexpr quint16 FOPT = 0xF00B;
constexpr quint16 ClientTextbox = 0xF00D;
constexpr quint16 ChildAnchor = 0xF00F;
constexpr quint16 ClientAnchor = 0xF010;
constexpr quint16 ClientData = 0xF011;
constexpr quint16 SecondaryFOPT = 0xF121;
constexpr quint16 TertiaryFOPT = 0xF122;
} // namespace rt

} // namespace calvenne::ppt
