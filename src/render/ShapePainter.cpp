#include "ShapePainter.h"

#include "AutomationError.h"
#include "FillPainter.h"
#include "GeometryPath.h"
#include "TextPainter.h"

#include <QPainter>

#include <cmath>

namespace calvenne {

namespace {

// Far beyond any slide at any resolution we draw.
constexpr double kMaxCoordinate = 1e7;

bool finite(const QRectF &rect)
{
    return std::isfinite(rect.left()) && std::isfinite(rect.top()) && std::isfinite(rect.right())
        && std::isfinite(rect.bottom());
}

bool withinReach(const QRectF &rect)
{
    return std::abs(rect.left()) <= kMaxCoordinate && std::abs(rect.top()) <= kMaxCoordinate
        && std::abs(rect.right()) <= kMaxCoordinate && std::abs(rect.bottom()) <= kMaxCoordinate;
}

// Restores the painter however drawing a shape ends, a failure included.
class SavedState {
public:
    explicit SavedState(QPainter &painter) : m_painter(painter) { m_painter.save(); }
    ~SavedState() { m_painter.restore(); }
    SavedState(const SavedState &) = delete;
    SavedState &operator=(const SavedState &) = delete;

private:
    QPainter &m_painter;
};

// The binary format stores a shape turned by 45 to 135 degrees (or 225 to
// 315) by the box it fills once turned: the shape itself has width and
// height the other way round, about the same centre.
QRectF unturned(const QRectF &rect, double rotation)
{
    double turn = std::fmod(rotation, 180.0);
    if (turn < 0)
        turn += 180.0;
    if (turn < 45.0 || turn >= 135.0)
        return rect;
    const QPointF centre = rect.center();
    return QRectF(centre.x() - rect.height() / 2, centre.y() - rect.width() / 2, rect.height(),
                  rect.width());
}

QTransform turnAbout(const QPointF &centre, double rotation, bool flipH, bool flipV)
{
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(rotation);
    transform.scale(flipH ? -1 : 1, flipV ? -1 : 1);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

QPen penOf(const Line &line, const SheetContext &context, double pixelsPerEmu)
{
    QPen pen(context.colour(line.colour));
    pen.setWidthF(std::max(1.0, line.width * pixelsPerEmu));
    switch (line.dash) {
    case Line::Dash::Solid: pen.setStyle(Qt::SolidLine); break;
    case Line::Dash::Dash:
    case Line::Dash::LongDash: pen.setStyle(Qt::DashLine); break;
    case Line::Dash::Dot: pen.setStyle(Qt::DotLine); break;
    case Line::Dash::DashDot: pen.setStyle(Qt::DashDotLine); break;
    case Line::Dash::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    }
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

bool hasText(const TextBody &body)
{
    for (const Paragraph &paragraph : body.paragraphs) {
        for (const TextRun &run : paragraph.runs) {
            if (!run.text.isEmpty() || run.field != TextRun::Field::None)
                return true;
        }
    }
    return false;
}

} // namespace

void ShapePainter::draw(QPainter &painter, const ShapeModel &shape, const QTransform &mapping) const
{
    // A shape with no place at all (as the Open XML reader leaves them, for
    // now) is left out rather than drawn in the corner.
    if (shape.hidden || shape.anchor.isNull())
        return;
    const QRectF mapped = mapping.mapRect(shape.anchor);
    if (!finite(mapped) || !std::isfinite(shape.rotation))
        throw AutomationError(QStringLiteral("A shape record of the slide is damaged."));
    // Far off any slide: nothing of it would show.
    if (!withinReach(mapped))
        return;
    const QRectF rect = unturned(mapped, shape.rotation);
    const SavedState saved(painter);
    painter.setTransform(turnAbout(rect.center(), shape.rotation, false, false), true);
    if (shape.kind == ShapeModel::Kind::Group || shape.kind == ShapeModel::Kind::Table) {
        painter.setTransform(turnAbout(rect.center(), 0, shape.flipH, shape.flipV), true);
        drawMembers(painter, shape, rect);
    } else {
        drawLeaf(painter, shape, rect);
    }
}

void ShapePainter::drawMembers(QPainter &painter, const ShapeModel &group, const QRectF &rect) const
{
    const QRectF space = group.childSpace;
    QTransform childMapping;
    if (space.width() != 0 && space.height() != 0) {
        childMapping = QTransform::fromTranslate(-space.left(), -space.top())
            * QTransform::fromScale(rect.width() / space.width(), rect.height() / space.height())
            * QTransform::fromTranslate(rect.left(), rect.top());
    } else {
        // Members placed in the slide's own units (a table read from XML).
        childMapping = QTransform::fromScale(m_pixelsPerEmu, m_pixelsPerEmu)
            * QTransform::fromTranslate(rect.left(), rect.top());
    }
    for (const ShapeModel &member : group.children)
        draw(painter, member, childMapping);
}

// The shape's silhouette, its fill and outline (or its picture's frame), in
// the shadow's colour, moved by the shadow's offsets on the slide.
void ShapePainter::drawShadow(QPainter &painter, const ShapeModel &shape, const QRectF &rect,
                              const QPainterPath *outline, bool closed) const
{
    const Shadow &shadow = *shape.shadow;
    const QColor colour = m_context.colour(shadow.colour, shadow.opacity);
    const SavedState saved(painter);
    // The offsets are the slide's, whatever the shape's turn or flips.
    const QPointF offset(shadow.offsetX * m_pixelsPerEmu, shadow.offsetY * m_pixelsPerEmu);
    const QTransform turned = painter.transform();
    painter.setTransform(turned * QTransform::fromTranslate(offset.x(), offset.y()));
    if (shape.picture >= 0) {
        painter.fillRect(rect, colour);
        return;
    }
    // A shape whose outline is not drawn casts no shadow either.
    if (!outline)
        return;
    if (closed && shape.fill.type != Fill::Type::None)
        painter.fillPath(*outline, colour);
    if (shape.line.visible) {
        QPen pen = penOf(shape.line, m_context, m_pixelsPerEmu);
        pen.setColor(colour);
        painter.strokePath(*outline, pen);
    }
}

void ShapePainter::drawLeaf(QPainter &painter, const ShapeModel &shape, const QRectF &rect) const
{
    {
    const SavedState saved(painter);
    painter.setTransform(turnAbout(rect.center(), 0, shape.flipH, shape.flipV), true);
    const auto outline = outlineOf(shape.geometry, rect);
    if (shape.shadow)
        drawShadow(painter, shape, rect, outline ? &outline->path : nullptr,
                   outline && !outline->open);
    if (outline && !outline->open)
        paintFill(painter, shape.fill, outline->path, m_context);
    if (shape.picture >= 0)
        paintPicture(painter, shape.picture, shape.crop, rect, m_context, shape.transparentColour);
    if (outline && shape.line.visible) {
        painter.setPen(penOf(shape.line, m_context, m_pixelsPerEmu));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline->path);
    }
    }
    // Text turns with the shape but is never mirrored.
    if (shape.text && hasText(*shape.text))
        TextPainter(m_context, m_device, m_pixelsPerEmu).draw(painter, *shape.text, rect);
}

} // namespace calvenne
