/*
 * Builds a closed outline for three binary-format shape types, or a freeform's own path, scaled
 * into a target rectangle. outlineOfShapeType uses the freeform path whenever the geometry has
 * one. Otherwise it picks a polygon by shape type, sized by the first adjust value or a fallback.
 * polygon maps 21600ths of the rectangle to device points, and freeform maps path-space
 * coordinates linearly onto the rectangle. Any other type yields no outline.
 */
#include "GeometryPath.h"

#include <QPolygonF>

#include <cmath>
#include <initializer_list>

namespace calvenne::render {

namespace {

// MSOSPT values of the types drawn here.
enum ShapeType { Trapezoid = 8, Octagon = 10, Plus = 11 };

// One whole side in the units of polygon and of the adjust values, so 10800 is the middle of the
// rectangle.
constexpr double kWhole = 21600.0;

// Gives the adjust value at index, or fallback when the geometry holds fewer values or that one is
// NaN; with an empty adjust list, a trapezoid's inset is 5400.
double adjust(const deck::Geometry &geometry, std::size_t index, double fallback)
{
    const bool stored = index < geometry.adjust.size() && !std::isnan(geometry.adjust[index]);
    return stored ? geometry.adjust[index] : fallback;
}

// A polygon given in 21600ths of the rectangle.
QPainterPath polygon(const QRectF &r, std::initializer_list<QPointF> points)
{
    // Each point x maps to left + x / 21600 · width: in a rectangle at left 10 and 200 wide, x
    // 5400 lands at 60.
    QPolygonF polygon;
    for (const QPointF &point : points)
        polygon << QPointF(r.left() + point.x() / kWhole * r.width(),
                           r.top() + point.y() / kWhole * r.height());
    QPainterPath path;
    path.addPolygon(polygon);
    // Closed so the last point joins the first, whichever points were given.
    path.closeSubpath();
    return path;
}

QPainterPath freeform(const deck::Geometry &geometry, const QRectF &r)
{
    const QRectF &space = geometry.pathSpace;
    // The scale from path space to the rectangle; a path space of zero width or height collapses
    // that axis onto the rectangle's left or top edge instead of dividing by zero. Space 1000×500
    // into a 200×100 rectangle at the origin gives 0.2 on both axes, so (500, 250) lands at (100,
    // 50), its centre.
    const double sx = space.width() != 0 ? r.width() / space.width() : 0;
    const double sy = space.height() != 0 ? r.height() / space.height() : 0;
    const auto place = [&](const QPointF &p) {
        return QPointF(r.left() + (p.x() - space.left()) * sx,
                       r.top() + (p.y() - space.top()) * sy);
    };
    QPainterPath path;
    for (const deck::PathStep &step : geometry.path) {
        switch (step.kind) {
        case deck::PathStep::Kind::MoveTo: path.moveTo(place(step.points[0])); break;
        case deck::PathStep::Kind::LineTo:
            // An outline that starts without a move starts at its first point.
            if (path.elementCount() == 0)
                path.moveTo(place(step.points[0]));
            else
                path.lineTo(place(step.points[0]));
            break;
        case deck::PathStep::Kind::CurveTo:
            // A curve with nothing before it starts at its own first control point.
            if (path.elementCount() == 0)
                path.moveTo(place(step.points[0]));
            path.cubicTo(place(step.points[0]), place(step.points[1]), place(step.points[2]));
            break;
        case deck::PathStep::Kind::Close: path.closeSubpath(); break;
        }
    }
    return path;
}

} // namespace

std::optional<ShapeOutline> outlineOfShapeType(const deck::Geometry &geometry, const QRectF &r)
{
    QPainterPath path;
    // A freeform path wins over the shape type.
    if (!geometry.path.empty()) {
        path = freeform(geometry, r);
    } else if (geometry.shapeType == Trapezoid) {
        // Wide at the top, as the binary format has it.
        const double s = adjust(geometry, 0, 5400);
        path = polygon(r, {{0, 0}, {kWhole, 0}, {kWhole - s, kWhole}, {s, kWhole}});
    } else if (geometry.shapeType == Octagon) {
        const double s = adjust(geometry, 0, 6326);
        path = polygon(r, {{s, 0},
                           {kWhole - s, 0},
                           {kWhole, s},
                           {kWhole, kWhole - s},
                           {kWhole - s, kWhole},
                           {s, kWhole},
                           {0, kWhole - s},
                           {0, s}});
    } else if (geometry.shapeType == Plus) {
        const double s = adjust(geometry, 0, 5400);
        path = polygon(r, {{s, 0},
                           {kWhole - s, 0},
                           {kWhole - s, s},
                           {kWhole, s},
                           {kWhole, kWhole - s},
                           {kWhole - s, kWhole - s},
                           {kWhole - s, kWhole},
                           {s, kWhole},
                           {s, kWhole - s},
                           {0, kWhole - s},
                           {0, s},
                           {s, s}});
    } else {
        // Other types are left to the caller.
        return std::nullopt;
    }
    // The whole outline is a single part, laid in the given rectangle.
    return ShapeOutline{{OutlinePart{std::move(path)}}, r};
}

} // namespace calvenne::render
