#pragma once

#include "DeckModel.h"

#include <optional>

namespace calvenne::drawingml {
class PartXmlReader;
}

namespace calvenne::pptx {

struct DrawingContext;

// An outline as far as one source sets it: the shape's own a:ln, its style
// reference or the placeholder it inherits from; what is unset comes from
// the next.
struct LineProps {
    std::optional<bool> visible;
    std::optional<deck::ColourRef> colour;
    std::optional<double> width; // EMU
    std::optional<deck::Line::Dash> dash;
    std::optional<bool> arrowAtStart;
    std::optional<bool> arrowAtEnd;

    // Takes what this leaves unset from `below`.
    void inheritFrom(const LineProps &below);
    deck::Line line() const;
};

class LineParser {
public:
    // The reader stands on a:ln (or a table cell's a:lnL ...); it is consumed.
    static LineProps read(drawingml::PartXmlReader &reader, DrawingContext &context);
};

// A straight line shape from `from` to `to` in its parent's space, flipped
// as its direction asks, drawn with `line`.
deck::ShapeModel straightLine(const QPointF &from, const QPointF &to, const deck::Line &line);

} // namespace calvenne::pptx
