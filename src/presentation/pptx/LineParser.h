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
    std::optional<double> width;   // EMU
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

} // namespace calvenne
