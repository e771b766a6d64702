#pragma once

#include "DeckModel.h"

#include <optional>

namespace calvenne {

struct DrawingContext;
class PartXmlReader;

// An outline as far as one source sets it: the shape's own a:ln, its style
// reference or the placeholder it inherits from; what is unset comes from
// the next.
struct LineProps {
    std::optional<bool> visible;
    std::optional<ColourRef> colour;
    std::optional<double> width; // EMU
    std::optional<Line::Dash> dash;
    std::optional<bool> arrowAtStart;
    std::optional<bool> arrowAtEnd;

    // Takes what this leaves unset from `below`.
    void inheritFrom(const LineProps &below);
    Line line() const;
};

class LineParser {
public:
    // The reader stands on a:ln (or a table cell's a:lnL ...); it is consumed.
    static LineProps read(PartXmlReader &reader, DrawingContext &context);
};

// A straight line shape from `from` to `to` in its parent's space, flipped
// as its direction asks, drawn with `line`.
ShapeModel straightLine(const QPointF &from, const QPointF &to, const Line &line);

} // namespace calvenne
