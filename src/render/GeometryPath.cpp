#include "GeometryPath.h"

#include <QPolygonF>

#include <cmath>
#include <initializer_list>

namespace calvenne {

namespace {

// MSOSPT values of the types drawn here.
enum ShapeType {
    NotPrimitive = 0, Rectangle = 1, RoundRectangle = 2, Ellipse = 3, Diamond = 4,
    IsoscelesTriangle = 5, RightTriangle = 6, Parallelogram = 7, Trapezoid = 8, Hexagon = 9,
    Octagon = 10, Plus = 11, Star = 12, RightArrow = 13, HomePlate = 15, Plaque = 21,
    StraightLine = 20, StraightConnector = 32, BentConnector2 = 33, BentConnector3 = 34,
    BentConnector4 = 35, BentConnector5 = 36, CurvedConnector2 = 37, CurvedConnector5 = 40,
    Chevron = 55, Pentagon = 56, LeftArrow = 66, DownArrow = 67, UpArrow = 68,
    LeftRightArrow = 69, UpDownArrow = 70, PictureFrame = 75, FlowChartProcess = 109,
    FlowChartDecision = 110, FlowChartInputOutput = 111, FlowChartPredefinedProcess = 112,
    FlowChartAlternateProcess = 176, FlowChartTerminator = 116, FlowChartConnector = 120,
    TextBox = 202,
};

constexpr double kWhole = 21600.0;

double adjust(const Geometry &geometry, std::size_t index, double fallback)
{
    return index < geometry.adjust.size() ? geometry.adjust[index] : fallback;
}

// A polygon given in 21600ths of the rectangle.
QPainterPath polygon(const QRectF &r, std::initializer_list<QPointF> points)
{
    QPolygonF polygon;
    for (const QPointF &point : points)
        polygon << QPointF(r.left() + point.x() / kWhole * r.width(),
                           r.top() + point.y() / kWhole * r.height());
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QPainterPath arrow(const QRectF &r, double head, double shaft)
{
    // Pointing right; others are this one turned.
    return polygon(r, {{0, shaft}, {head, shaft}, {head, 0}, {kWhole, kWhole / 2}, {head, kWhole},
                       {head, kWhole - shaft}, {0, kWhole - shaft}});
}

QPainterPath turned(const QPainterPath &path, const QRectF &r, double degrees)
{
    QTransform transform;
    transform.translate(r.center().x(), r.center().y());
    transform.rotate(degrees);
    transform.translate(-r.center().x(), -r.center().y());
    return transform.map(path);
}

QPainterPath star(const QRectF &r)
{
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 ? 0.38 : 1.0;
        points << QPointF(r.center().x() + std::cos(angle) * radius * r.width() / 2,
                          r.center().y() + std::sin(angle) * radius * r.height() / 2);
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

QPainterPath freeform(const Geometry &geometry, const QRectF &r)
{
    const QRectF &space = geometry.pathSpace;
    const double sx = space.width() != 0 ? r.width() / space.width() : 0;
    const double sy = space.height() != 0 ? r.height() / space.height() : 0;
    const auto place = [&](const QPointF &p) {
        return QPointF(r.left() + (p.x() - space.left()) * sx, r.top() + (p.y() - space.top()) * sy);
    };
    QPainterPath path;
    for (const PathStep &step : geometry.path) {
        switch (step.kind) {
        case PathStep::Kind::MoveTo: path.moveTo(place(step.points[0])); break;
        case PathStep::Kind::LineTo:
            // An outline that starts without a move starts at its first point.
            if (path.elementCount() == 0)
                path.moveTo(place(step.points[0]));
            else
                path.lineTo(place(step.points[0]));
            break;
        case PathStep::Kind::CurveTo:
            if (path.elementCount() == 0)
                path.moveTo(place(step.points[0]));
            path.cubicTo(place(step.points[0]), place(step.points[1]), place(step.points[2]));
            break;
        case PathStep::Kind::Close: path.closeSubpath(); break;
        }
    }
    return path;
}

ShapeOutline filled(QPainterPath path, const QRectF &r)
{
    return {{OutlinePart{std::move(path)}}, r};
}

// A line: stroked, never filled.
ShapeOutline open(QPainterPath path, const QRectF &r)
{
    return {{OutlinePart{std::move(path), DefinitionPath::FillMode::None}}, r};
}

} // namespace

std::optional<ShapeOutline> outlineOfShapeType(const Geometry &geometry, const QRectF &r)
{
    if (!geometry.path.empty())
        return filled(freeform(geometry, r), r);
    QPainterPath path;
    bool isOpen = false;
    const double a = adjust(geometry, 0, -1);
    switch (geometry.shapeType) {
    case Rectangle:
    case PictureFrame:
    case TextBox:
    case FlowChartProcess:
    case FlowChartPredefinedProcess:
    case Plaque:
        path.addRect(r);
        break;
    case RoundRectangle:
    case FlowChartAlternateProcess: {
        const double radius = (a < 0 ? 3600 : a) / kWhole * std::min(r.width(), r.height());
        path.addRoundedRect(r, radius, radius);
        break;
    }
    case FlowChartTerminator: {
        const double radius = std::min(r.width(), r.height()) / 2;
        path.addRoundedRect(r, radius, radius);
        break;
    }
    case Ellipse:
    case FlowChartConnector:
        path.addEllipse(r);
        break;
    case Diamond:
    case FlowChartDecision:
        path = polygon(r, {{kWhole / 2, 0}, {kWhole, kWhole / 2}, {kWhole / 2, kWhole}, {0, kWhole / 2}});
        break;
    case IsoscelesTriangle:
        path = polygon(r, {{a < 0 ? kWhole / 2 : a, 0}, {kWhole, kWhole}, {0, kWhole}});
        break;
    case RightTriangle:
        path = polygon(r, {{0, 0}, {kWhole, kWhole}, {0, kWhole}});
        break;
    case Parallelogram:
    case FlowChartInputOutput: {
        const double s = a < 0 ? 5400 : a;
        path = polygon(r, {{s, 0}, {kWhole, 0}, {kWhole - s, kWhole}, {0, kWhole}});
        break;
    }
    case Trapezoid: {
        const double s = a < 0 ? 5400 : a;
        path = polygon(r, {{0, 0}, {kWhole, 0}, {kWhole - s, kWhole}, {s, kWhole}});
        break;
    }
    case Hexagon: {
        const double s = a < 0 ? 5400 : a;
        path = polygon(r, {{s, 0}, {kWhole - s, 0}, {kWhole, kWhole / 2}, {kWhole - s, kWhole},
                           {s, kWhole}, {0, kWhole / 2}});
        break;
    }
    case Octagon: {
        const double s = a < 0 ? 6326 : a;
        path = polygon(r, {{s, 0}, {kWhole - s, 0}, {kWhole, s}, {kWhole, kWhole - s},
                           {kWhole - s, kWhole}, {s, kWhole}, {0, kWhole - s}, {0, s}});
        break;
    }
    case Plus: {
        const double s = a < 0 ? 5400 : a;
        path = polygon(r, {{s, 0}, {kWhole - s, 0}, {kWhole - s, s}, {kWhole, s}, {kWhole, kWhole - s},
                           {kWhole - s, kWhole - s}, {kWhole - s, kWhole}, {s, kWhole},
                           {s, kWhole - s}, {0, kWhole - s}, {0, s}, {s, s}});
        break;
    }
    case Star:
        path = star(r);
        break;
    case Pentagon:
        path = polygon(r, {{kWhole / 2, 0}, {kWhole, 8260}, {17520, kWhole}, {4080, kWhole}, {0, 8260}});
        break;
    case HomePlate: {
        const double s = a < 0 ? 16200 : a;
        path = polygon(r, {{0, 0}, {s, 0}, {kWhole, kWhole / 2}, {s, kWhole}, {0, kWhole}});
        break;
    }
    case Chevron: {
        const double s = a < 0 ? 16200 : a;
        path = polygon(r, {{0, 0}, {s, 0}, {kWhole, kWhole / 2}, {s, kWhole}, {0, kWhole},
                           {kWhole - s, kWhole / 2}});
        break;
    }
    case RightArrow:
    case LeftArrow:
    case DownArrow:
    case UpArrow: {
        // Every arrow is the right arrow turned: a left arrow's head is at
        // its start, so its adjust value counts from the other end.
        const bool left = geometry.shapeType == LeftArrow;
        const double head = left ? kWhole - (a < 0 ? 5400 : a) : (a < 0 ? 16200 : a);
        const double shaft = adjust(geometry, 1, 5400);
        if (geometry.shapeType == RightArrow || left) {
            path = turned(arrow(r, head, shaft), r, left ? 180 : 0);
        } else {
            const QRectF side(r.center().x() - r.height() / 2, r.center().y() - r.width() / 2,
                              r.height(), r.width());
            path = turned(arrow(side, head, shaft), r, geometry.shapeType == DownArrow ? 90 : -90);
        }
        break;
    }
    case LeftRightArrow:
    case UpDownArrow: {
        const double head = a < 0 ? 4320 : a;
        const double shaft = adjust(geometry, 1, 5400);
        path = polygon(r, {{0, kWhole / 2}, {head, 0}, {head, shaft}, {kWhole - head, shaft},
                           {kWhole - head, 0}, {kWhole, kWhole / 2}, {kWhole - head, kWhole},
                           {kWhole - head, kWhole - shaft}, {head, kWhole - shaft}, {head, kWhole}});
        if (geometry.shapeType == UpDownArrow) {
            const QRectF side(r.center().x() - r.height() / 2, r.center().y() - r.width() / 2,
                              r.height(), r.width());
            path = polygon(side, {{0, kWhole / 2}, {head, 0}, {head, shaft}, {kWhole - head, shaft},
                                  {kWhole - head, 0}, {kWhole, kWhole / 2}, {kWhole - head, kWhole},
                                  {kWhole - head, kWhole - shaft}, {head, kWhole - shaft},
                                  {head, kWhole}});
            path = turned(path, r, 90);
        }
        break;
    }
    case StraightLine:
    case StraightConnector:
    case CurvedConnector2:
    case CurvedConnector5:
        isOpen = true;
        path.moveTo(r.topLeft());
        path.lineTo(r.bottomRight());
        break;
    case BentConnector2:
        isOpen = true;
        path.moveTo(r.topLeft());
        path.lineTo(r.topRight());
        path.lineTo(r.bottomRight());
        break;
    case BentConnector3:
    case BentConnector4:
    case BentConnector5: {
        isOpen = true;
        const double x = r.left() + (a < 0 ? kWhole / 2 : a) / kWhole * r.width();
        path.moveTo(r.topLeft());
        path.lineTo(x, r.top());
        path.lineTo(x, r.bottom());
        path.lineTo(r.bottomRight());
        break;
    }
    default:
        if (geometry.shapeType >= 37 && geometry.shapeType <= 40) {
            isOpen = true;
            path.moveTo(r.topLeft());
            path.lineTo(r.bottomRight());
            break;
        }
        return std::nullopt;
    }
    return isOpen ? open(std::move(path), r) : filled(std::move(path), r);
}

} // namespace calvenne
