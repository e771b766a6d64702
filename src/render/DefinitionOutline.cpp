#include "DefinitionOutline.h"

#include "GuideValues.h"

#include <QtMath>

#include <cmath>

namespace calvenne::render {

namespace {

using Command = deck::DefinitionPathCommand;

// How far from the shape a point may go, in shape sizes: callouts point
// well outside their box, but nothing is drawn further out than this, so a
// crafted formula cannot make a path that takes long to draw.
constexpr double kReach = 64;

// Builds one path in its own coordinate space.
class PathBuilder {
public:
    PathBuilder(const GuideValues &values, double limit) : m_values(values), m_limit(limit) {}

    QPainterPath build(const deck::DefinitionPath &path);

private:
    double argument(const std::vector<QString> &args, std::size_t index) const;
    double coordinate(const std::vector<QString> &args, std::size_t index) const;
    QPointF point(const std::vector<QString> &args, std::size_t pair) const;
    void arc(const std::vector<QString> &args);

    const GuideValues &m_values;
    double m_limit;
    QPainterPath m_path;
};

// A step missing an argument takes 0 for it.
double PathBuilder::argument(const std::vector<QString> &args, std::size_t index) const
{
    return index < args.size() ? m_values.value(args[index]) : 0;
}

double PathBuilder::coordinate(const std::vector<QString> &args, std::size_t index) const
{
    return std::clamp(argument(args, index), -m_limit, m_limit);
}

QPointF PathBuilder::point(const std::vector<QString> &args, std::size_t pair) const
{
    return QPointF(coordinate(args, 2 * pair), coordinate(args, 2 * pair + 1));
}

QPainterPath PathBuilder::build(const deck::DefinitionPath &path)
{
    m_path = QPainterPath();
    for (const Command &command : path.commands) {
        const std::vector<QString> &args = command.args;
        switch (command.kind) {
        case Command::Kind::MoveTo: m_path.moveTo(point(args, 0)); break;
        case Command::Kind::LineTo: m_path.lineTo(point(args, 0)); break;
        case Command::Kind::QuadBezierTo: m_path.quadTo(point(args, 0), point(args, 1)); break;
        case Command::Kind::CubicBezierTo:
            m_path.cubicTo(point(args, 0), point(args, 1), point(args, 2));
            break;
        case Command::Kind::ArcTo: arc(args); break;
        case Command::Kind::Close: m_path.closeSubpath(); break;
        }
    }
    return m_path;
}

// The angle that parameterises the point of an ellipse with radii `rx`,
// `ry` that lies in direction `angle` from its centre: arc angles name
// directions as seen, not parameters.
double parameterOf(double angle, double rx, double ry)
{
    return std::atan2(rx * std::sin(angle), ry * std::cos(angle));
}

// An elliptical arc that goes on from the current point, which lies on the
// ellipse at the start angle; the sweep runs clockwise on the page (y grows
// downwards) when positive. Drawn as cubic curves of at most a quarter turn.
void PathBuilder::arc(const std::vector<QString> &args)
{
    const double rx = std::abs(coordinate(args, 0));
    const double ry = std::abs(coordinate(args, 1));
    const double start = qDegreesToRadians(argument(args, 2) / 60000);
    // More than a whole turn draws the same as one.
    const double sweep =
        std::clamp(qDegreesToRadians(argument(args, 3) / 60000), -2 * M_PI, 2 * M_PI);

    const QPointF from = m_path.currentPosition();
    const double t1 = parameterOf(start, rx, ry);
    const QPointF centre = from - QPointF(rx * std::cos(t1), ry * std::sin(t1));
    double turn = 0;
    if (std::abs(sweep) >= 2 * M_PI) {
        turn = sweep;
    } else {
        turn = parameterOf(start + sweep, rx, ry) - t1;
        if (sweep > 0 && turn < 0)
            turn += 2 * M_PI;
        else if (sweep < 0 && turn > 0)
            turn -= 2 * M_PI;
    }
    const int pieces = int(std::ceil(std::abs(turn) / (M_PI / 2) - 1e-9));
    if (pieces <= 0)
        return;
    const double step = turn / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    const auto on = [&](double t) { return centre + QPointF(rx * std::cos(t), ry * std::sin(t)); };
    const auto tangent = [&](double t) { return QPointF(-rx * std::sin(t), ry * std::cos(t)); };
    double t = t1;
    for (int i = 0; i < pieces; ++i) {
        const double next = t1 + step * (i + 1);
        m_path.cubicTo(on(t) + k * tangent(t), on(next) - k * tangent(next), on(next));
        t = next;
    }
}

// Takes a path from its own space to the shape's, keeping every point
// within reach of the shape whatever the two spaces are.
QPainterPath stretched(QPainterPath path, double sx, double sy, double limit)
{
    sx = std::isfinite(sx) ? sx : 0;
    sy = std::isfinite(sy) ? sy : 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        path.setElementPositionAt(i, std::clamp(element.x * sx, -limit, limit),
                                  std::clamp(element.y * sy, -limit, limit));
    }
    return path;
}

// Beyond any slide, in EMU; a larger size is taken as this.
constexpr double kLargestSide = 1e15;

double side(double length)
{
    return std::isfinite(length) ? std::min(std::abs(length), kLargestSide) : 0;
}

} // namespace

ShapeOutline outlineOfDefinition(const deck::ShapeDefinition &definition,
                                 const std::vector<deck::GeometryGuide> &adjust, const QSizeF &size)
{
    const double w = side(size.width());
    const double h = side(size.height());
    const double limit = kReach * std::max({w, h, 1.0});
    GuideValues values(QSizeF(w, h));
    values.defineAll(definition, adjust);

    ShapeOutline outline;
    for (const deck::DefinitionPath &path : definition.paths) {
        // A path with a coordinate space of its own is stretched over the shape.
        const double pathWidth = path.width > 0 ? side(path.width) : w;
        const double pathHeight = path.height > 0 ? side(path.height) : h;
        const double pathLimit = kReach * std::max({pathWidth, pathHeight, 1.0});
        OutlinePart part;
        part.path =
            stretched(PathBuilder(values, pathLimit).build(path), pathWidth > 0 ? w / pathWidth : 0,
                      pathHeight > 0 ? h / pathHeight : 0, limit);
        part.fill = path.fill;
        part.stroke = path.stroke;
        outline.parts.push_back(std::move(part));
    }

    outline.textBox = QRectF(0, 0, w, h);
    if (definition.textRect) {
        const auto at = [&](std::size_t index) {
            return std::clamp(values.value((*definition.textRect)[index]), -limit, limit);
        };
        outline.textBox = QRectF(QPointF(at(0), at(1)), QPointF(at(2), at(3))).normalized();
    }
    return outline;
}

} // namespace calvenne::render
