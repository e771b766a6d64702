#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace calvenne {

// What a presentation reader hands on: the slides in show order and, per
// slide, its shapes in z-order (back to front), the way the presentation
// program numbers them. The background shape and a group's own record are
// not shapes; a group or a table is one shape.
struct ShapeModel {
    enum class Kind {
        AutoShape,   // rectangles, ellipses, callouts, ...
        TextBox,
        Placeholder,
        Picture,
        Line,        // lines and connectors
        Group,
        Table,
        Chart,
        OleObject,
        Media,
        Other,
    };

    Kind kind = Kind::Other;
    // The text of the shape's text frame: paragraphs separated by U+000D,
    // line breaks U+000B. Empty optional: the shape has no text frame.
    // A group or table carries the text of its members (z-order, cells row
    // by row) joined with U+000D, and none when no member has text.
    std::optional<QString> text;
};

struct SlideModel {
    std::vector<ShapeModel> shapes;
};

struct DeckModel {
    std::vector<SlideModel> slides;
};

} // namespace calvenne
