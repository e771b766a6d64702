#include "ArrowHeads.h"

#include <QLineF>
#include <QPolygonF>

#include <cmath>
#include <optional>

namespace calvenne::render {

namespace {

// Head length and width in line widths.
constexpr double kHeadSize = 3;

// Where a path ends and the way it runs into that end: the tip and a unit
// vector from the inside of the path towards the tip.
struct PathEnd {
    int element; // the tip's element
    QPointF tip;
    QPointF direction;
};

QPointF pointAt(const QPainterPath &path, int index)
{
    const QPainterPath::Element element = path.elementAt(index);
    return QPointF(element.x, element.y);
}

// The first subpath's start or the last one's end. Nothing for a closed or
// empty subpath.
std::optional<PathEnd> endOf(const QPainterPath &path, bool atStart)
{
    const int count = path.elementCount();
    if (count < 2)
        return std::nullopt;
    // The subpath around that end: elements first..last.
    int first = atStart ? 0 : count - 1;
    int last = first;
    if (atStart) {
        for (int i = 1; i < count && !path.elementAt(i).isMoveTo(); ++i)
            last = i;
    } else {
        for (int i = last; i > 0 && !path.elementAt(i).isMoveTo(); --i)
            first = i - 1;
    }
    if (first == last || pointAt(path, first) == pointAt(path, last))
        return std::nullopt;
    const int tipIndex = atStart ? first : last;
    const QPointF tip = pointAt(path, tipIndex);
    const int step = atStart ? 1 : -1;
    for (int i = tipIndex + step; i >= first && i <= last; i += step) {
        const QPointF towards = tip - pointAt(path, i);
        const double length = std::hypot(towards.x(), towards.y());
        if (length > 1e-9)
            return PathEnd{tipIndex, tip, towards / length};
    }
    return std::nullopt;
}

QPainterPath head(const PathEnd &end, double size)
{
    const QPointF back = end.tip - end.direction * size;
    const QPointF across(-end.direction.y() * size / 2, end.direction.x() * size / 2);
    QPainterPath triangle;
    triangle.addPolygon(QPolygonF({end.tip, back + across, back - across}));
    triangle.closeSubpath();
    return triangle;
}

// Moves the tip (and a curve's control point beside it) back into the head.
void pullBack(QPainterPath &line, const PathEnd &end, double distance)
{
    const QPointF offset = -end.direction * distance;
    line.setElementPositionAt(end.element, end.tip.x() + offset.x(), end.tip.y() + offset.y());
    const bool start = line.elementAt(end.element).isMoveTo();
    const int control = start ? end.element + 1 : end.element - 1;
    const bool curve = start ? line.elementAt(control).isCurveTo()
                             : line.elementAt(end.element).type == QPainterPath::CurveToDataElement;
    if (curve) {
        const QPointF moved = pointAt(line, control) + offset;
        line.setElementPositionAt(control, moved.x(), moved.y());
    }
}

} // namespace

ArrowedPath withArrowHeads(const QPainterPath &path, bool atStart, bool atEnd, double lineWidth)
{
    ArrowedPath arrowed{path, {}};
    const double size = kHeadSize * std::max(lineWidth, 1.0);
    for (const bool start : {true, false}) {
        if (!(start ? atStart : atEnd))
            continue;
        const std::optional<PathEnd> end = endOf(path, start);
        if (!end)
            continue;
        arrowed.heads.addPath(head(*end, size));
        // Half a head back: the line's end is well inside it, and a short
        // line is not turned round.
        const QPointF neighbour = pointAt(path, end->element + (start ? 1 : -1));
        const double length = QLineF(end->tip, neighbour).length();
        pullBack(arrowed.line, *end, std::min(size / 2, length / 2));
    }
    return arrowed;
}

} // namespace calvenne::render
