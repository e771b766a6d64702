#pragma once

#include <QPainterPath>

namespace calvenne::render {

// A stroked path with arrowheads at its open ends, as presentation programs
// draw their default arrowhead: a filled triangle whose tip is the path's
// end, pointing the way the path runs there, its length and width three
// times `lineWidth`. The line itself stops inside the head, so that its square
// end does not show past the tip.
struct ArrowedPath {
    QPainterPath line;  // to stroke
    QPainterPath heads; // to fill in the line's colour
};

// An end that is closed (the last point back on the first) has no head.
ArrowedPath withArrowHeads(const QPainterPath &path, bool atStart, bool atEnd, double lineWidth);

} // namespace calvenne::render
