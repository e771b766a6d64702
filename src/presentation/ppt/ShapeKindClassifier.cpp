/*
 * Decides a shape's model kind from its OfficeArt shape type, FSP flags, placeholder mark and
 * external-object kind. It also tells which kinds carry a text frame and which shape types are
 * WordArt.
 */
#include "ShapeKindClassifier.h"

namespace calvenne::ppt {

namespace {

// MSOSPT shape types.
constexpr quint16 kLine = 20;
constexpr quint16 kFirstConnector = 32; // straight, bent and curved connectors
constexpr quint16 kLastConnector = 40;
constexpr quint16 kPictureFrame = 75;
constexpr quint16 kFirstWordArt = 136;
constexpr quint16 kLastWordArt = 175;
constexpr quint16 kHostControl = 201;
constexpr quint16 kTextBox = 202;

// OfficeArtFSP flags.
constexpr quint32 kFlagOleShape = 0x10;
constexpr quint32 kFlagConnector = 0x100;

} // namespace

deck::ShapeModel::Kind classifyShape(const ShapeFacts &facts)
{
    using Kind = deck::ShapeModel::Kind;
    // The checks run in priority order and the first match wins: external object, OLE, picture,
    // line, placeholder, text box. Example: a placeholder that is a picture frame classifies as
    // Picture, and a text box with the connector flag as Line.
    if (facts.externalObjectKind)
        return *facts.externalObjectKind;
    if ((facts.fspFlags & kFlagOleShape) || facts.shapeType == kHostControl)
        return Kind::OleObject;
    if (facts.shapeType == kPictureFrame)
        return Kind::Picture;
    if (facts.shapeType == kLine || (facts.fspFlags & kFlagConnector)
        || (facts.shapeType >= kFirstConnector && facts.shapeType <= kLastConnector))
        return Kind::Line;
    if (facts.isPlaceholder)
        return Kind::Placeholder;
    if (facts.shapeType == kTextBox)
        return Kind::TextBox;
    return Kind::AutoShape;
}

bool hasTextFrame(deck::ShapeModel::Kind kind)
{
    using Kind = deck::ShapeModel::Kind;
    return kind == Kind::AutoShape || kind == Kind::TextBox || kind == Kind::Placeholder;
}

bool isWordArt(quint16 shapeType)
{
    return shapeType >= kFirstWordArt && shapeType <= kLastWordArt;
}

} // namespace calvenne::ppt
