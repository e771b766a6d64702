#pragma once

#include <QtGlobal>

// Record types of the PowerPoint 95 document stream, as this reader knows
// them.
namespace calvenne::ppt::rt95 {

// The outermost record, which holds the document and its closing record.
constexpr quint32 kRoot = 0x0003;
constexpr quint32 kDocument = 0x03E8;
constexpr quint32 kDocumentAtom = 0x03E9;
// The environment: fonts and pictures.
constexpr quint32 kEnvironment = 0x03F2;
constexpr quint32 kFontList = 0x07D5;
constexpr quint32 kFontEntry = 0x0FB6;
constexpr quint32 kLogFont = 0x0FB7;
constexpr quint32 kPictureList = 0x07D6;
constexpr quint32 kPicture = 0x0FBC;
constexpr quint32 kPictureBody = 0x0FC5;
constexpr quint32 kMetafile = 0x0FC1;
// Ends an entry of a list; its reference is the entry's number.
constexpr quint32 kListEntryEnd = 0x07E1;

constexpr quint32 kList = 0x07D0;
constexpr quint32 kSlide = 0x03EE;
constexpr quint32 kMaster = 0x03F8;
constexpr quint32 kSheetAtom = 0x03EF;
constexpr quint32 kSheetBounds = 0x03ED;
// A slide holds its notes page, whose shapes are not the slide's.
constexpr quint32 kNotes = 0x03F0;
constexpr quint32 kSchemeList = 0x03F4;
constexpr quint32 kScheme = 0x07EF;
constexpr quint32 kShapeList = 0x0BB8;

// Shapes: one that can hold a text frame and stand for a placeholder, a
// plain one (rectangle, ellipse, picture, text box), a line and a group.
constexpr quint32 kTextShape = 0x0BC2;
constexpr quint32 kPlainShape = 0x0BC0;
constexpr quint32 kShapeBounds = 0x0BC1;
constexpr quint32 kShapeStyle = 0x0BBD;
constexpr quint32 kLineShape = 0x0BC6;
constexpr quint32 kLineEnds = 0x0BC7;
// Two bytes: the arrowhead at the line's start, then at its end (0: none).
constexpr quint32 kLineArrows = 0x0BBF;
constexpr quint32 kGroup = 0x0BB9;
// A freeform: its points, a 16-bit count and then each point's x and y.
constexpr quint32 kFreeform = 0x0BC8;
constexpr quint32 kFreeformPoints = 0x0BDB;
constexpr quint32 kPictureFrame = 0x0FAE;
constexpr quint32 kPictureLink = 0x0FD5;
constexpr quint32 kPictureNumber = 0x0FC4;

constexpr quint32 kTextFrame = 0x0FA1;
constexpr quint32 kTextFrameAtom = 0x0FA0;
constexpr quint32 kTextBlock = 0x0FA2;
constexpr quint32 kTextBlockAtom = 0x0FA3;
constexpr quint32 kTextProperties = 0x0FE0;
constexpr quint32 kPropertyList = 0x07EC;
constexpr quint32 kProperty = 0x07EE;
constexpr quint32 kCharacterRun = 0x0FE2;
constexpr quint32 kParagraphRun = 0x0FE3;

// What a text block's properties hold, by reference.
constexpr quint32 kTextCharacters = 0x35;
constexpr quint32 kCharacterRuns = 0x2F;
constexpr quint32 kParagraphRuns = 0x30;

} // namespace calvenne::ppt::rt95
