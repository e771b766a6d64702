#pragma once

#include "DeckModel.h"
#include "LineParser.h"

#include <optional>

namespace calvenne::drawingml {
class PartXmlReader;
}

namespace calvenne::pptx {

struct DrawingContext;

// Where a shape stands (a:xfrm): its box before turning, the turn in
// degrees clockwise, flips, and for a group the space its members'
// boxes are in.
struct Transform {
    QRectF box;
    double rotation = 0;
    bool flipH = false;
    bool flipV = false;
    QRectF childSpace;
};

// A shape's drawing properties as far as one source sets them (p:spPr,
// or a placeholder it inherits from): what is unset comes from the next.
struct ShapeProps {
    std::optional<Transform> transform;
    std::optional<deck::Geometry> geometry;
    std::optional<deck::Fill> fill;
    LineProps line;

    void inheritFrom(const ShapeProps &below);
};

// What a shape style (p:style) picks from the theme: fill, outline and
// font, each with the colour the reference names.
struct ShapeStyle {
    std::optional<deck::Fill> fill;
    LineProps line;
    std::optional<deck::TextStyleLevel> font; // the font and colour of its text

    ShapeProps shapeProps() const;
};

class ShapePropsParser {
public:
    // The reader stands on p:spPr, p:grpSpPr or a:tcPr; it is consumed.
    static ShapeProps read(drawingml::PartXmlReader &reader, DrawingContext &context);
    // The reader stands on a:xfrm or p:xfrm; it is consumed.
    static Transform readTransform(drawingml::PartXmlReader &reader);
    // The reader stands on p:style; it is consumed.
    static ShapeStyle readStyle(drawingml::PartXmlReader &reader, DrawingContext &context);
    // A fill of the theme's format scheme by the number a style or
    // background reference gives (1 up: fills, 1001 up: background fills,
    // 0: none), in the reference's colour; nothing for a number the theme
    // does not have.
    static std::optional<deck::Fill> themeFill(int index,
                                               const std::optional<struct DrawingColour> &colour,
                                               DrawingContext &context);
    // An outline of the theme's format scheme by the number a style
    // reference gives (1 up; 0 is none), in the reference's colour.
    static LineProps themeLine(int index, const std::optional<struct DrawingColour> &colour,
                               DrawingContext &context);

private:
    static deck::Geometry readPresetGeometry(drawingml::PartXmlReader &reader);
};

} // namespace calvenne::pptx
