#include "ShapePainter.h"

#include "AutomationError.h"
#include "FillPainter.h"
#include "OutlinePainter.h"
#include "TextPainter.h"
#include "TurnedBox.h"

#include <QPainter>

#include <cmath>

namespace calvenne::render {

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

QTransform turnAbout(const QPointF &centre, double rotation, bool flipH, bool flipV)
{
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(rotation);
    transform.scale(flipH ? -1 : 1, flipV ? -1 : 1);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

QPen penOf(const deck::Line &line, const SheetContext &context, double pixelsPerEmu)
{
    QPen pen(context.colour(line.colour));
    pen.setWidthF(std::max(1.0, line.width * pixelsPerEmu));
    switch (line.dash) {
    case deck::Line::Dash::Solid: pen.setStyle(Qt::SolidLine); break;
    case deck::Line::Dash::Dash:
    case deck::Line::Dash::LongDash: pen.setStyle(Qt::DashLine); break;
    case deck::Line::Dash::Dot: pen.setStyle(Qt::DotLine); break;
    case deck::Line::Dash::DashDot: pen.setStyle(Qt::DashDotLine); break;
    case deck::Line::Dash::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    }
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

bool hasText(const deck::TextBody &body)
{
    for (const deck::Paragraph &paragraph : body.paragraphs) {
        for (const deck::TextRun &run : paragraph.runs) {
            if (!run.text.isEmpty() || run.field != deck::TextRun::Field::None)
                return true;
        }
    }
    return false;
}

// A y coordinate of a table moved with the rows it falls in: `from` are
// the old row edges, `to` the new ones, both rising.
double movedWithRows(double y, const std::vector<double> &from, const std::vector<double> &to)
{
    if (y <= from.front())
        return y - from.front() + to.front();
    for (std::size_t i = 1; i < from.size(); ++i) {
        if (y <= from[i]) {
            const double span = from[i] - from[i - 1];
            const double share = span > 0 ? (y - from[i - 1]) / span : 1;
            return to[i - 1] + share * (to[i] - to[i - 1]);
        }
    }
    return y - from.back() + to.back();
}

} // namespace

std::optional<std::vector<deck::ShapeModel>>
ShapePainter::withRowsGrown(const deck::ShapeModel &table) const
{
    // Row edges: where cells start, and where the last ends.
    std::vector<double> edges;
    for (const deck::ShapeModel &member : table.children) {
        if (member.kind != deck::ShapeModel::Kind::TextBox)
            continue;
        edges.push_back(member.anchor.top());
        edges.push_back(member.anchor.bottom());
    }
    if (edges.empty())
        return std::nullopt;
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<double> needed(edges.size(), 0);
    const TextPainter text(m_context, m_device, m_pixelsPerEmu);
    for (const deck::ShapeModel &member : table.children) {
        // Text turned on its side grows no row here.
        if (member.kind != deck::ShapeModel::Kind::TextBox || !member.text || !hasText(*member.text)
            || member.text->flow != deck::TextBody::Flow::Horizontal)
            continue;
        const auto top = std::lower_bound(edges.begin(), edges.end(), member.anchor.top());
        // Only a cell of one row says how tall its row must be.
        if (top + 1 == edges.end() || *(top + 1) != member.anchor.bottom())
            continue;
        const double height =
            text.heightFor(*member.text, member.anchor.width() * m_pixelsPerEmu) / m_pixelsPerEmu;
        double &row = needed[std::size_t(top - edges.begin())];
        row = std::max(row, height);
    }
    std::vector<double> grown{edges.front()};
    bool grew = false;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const double height = edges[i + 1] - edges[i];
        grew = grew || needed[i] > height;
        grown.push_back(grown.back() + std::max(height, needed[i]));
    }
    if (!grew)
        return std::nullopt;
    std::vector<deck::ShapeModel> members = table.children;
    for (deck::ShapeModel &member : members) {
        const double top = movedWithRows(member.anchor.top(), edges, grown);
        const double bottom = movedWithRows(member.anchor.bottom(), edges, grown);
        member.anchor.setTop(top);
        member.anchor.setBottom(bottom);
    }
    return members;
}

void ShapePainter::draw(QPainter &painter, const deck::ShapeModel &shape,
                        const QTransform &mapping) const
{
    // A shape with no place at all (as the Open XML reader leaves them, for
    // now) is left out rather than drawn in the corner.
    if (shape.hidden || shape.anchor.isNull())
        return;
    const QRectF mapped = mapping.mapRect(shape.anchor);
    if (!finite(mapped) || !std::isfinite(shape.rotation))
        throw automation::AutomationError(
            QStringLiteral("A shape record of the slide is damaged."));
    // Far off any slide: nothing of it would show.
    if (!withinReach(mapped))
        return;
    const QRectF rect = deck::swappedForTurn(mapped, shape.rotation);
    const SavedState saved(painter);
    painter.setTransform(turnAbout(rect.center(), shape.rotation, false, false), true);
    // A SmartArt graphic is drawn by its members too.
    if (shape.kind == deck::ShapeModel::Kind::Group || shape.kind == deck::ShapeModel::Kind::Table
        || !shape.children.empty()) {
        painter.setTransform(turnAbout(rect.center(), 0, shape.flipH, shape.flipV), true);
        drawMembers(painter, shape, rect);
    } else {
        drawLeaf(painter, shape, rect);
    }
}

void ShapePainter::drawMembers(QPainter &painter, const deck::ShapeModel &group,
                               const QRectF &rect) const
{
    const QRectF space = group.childSpace;
    QTransform childMapping;
    if (space.width() != 0 && space.height() != 0) {
        childMapping =
            QTransform::fromTranslate(-space.left(), -space.top())
            * QTransform::fromScale(rect.width() / space.width(), rect.height() / space.height())
            * QTransform::fromTranslate(rect.left(), rect.top());
    } else {
        // Members placed in the slide's own units (a table read from XML),
        // whose rows grow to hold their text.
        childMapping = QTransform::fromScale(m_pixelsPerEmu, m_pixelsPerEmu)
                       * QTransform::fromTranslate(rect.left(), rect.top());
        if (group.kind == deck::ShapeModel::Kind::Table) {
            if (const auto grown = withRowsGrown(group)) {
                for (const deck::ShapeModel &member : *grown)
                    draw(painter, member, childMapping);
                return;
            }
        }
    }
    for (const deck::ShapeModel &member : group.children)
        draw(painter, member, childMapping);
}

// The shape's silhouette, its fill and outline (or its picture's frame), in
// the shadow's colour, moved by the shadow's offsets on the slide.
void ShapePainter::drawShadow(QPainter &painter, const deck::ShapeModel &shape, const QRectF &rect,
                              const ShapeOutline *outline) const
{
    const deck::Shadow &shadow = *shape.shadow;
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
    QPen pen = penOf(shape.line, m_context, m_pixelsPerEmu);
    pen.setColor(colour);
    for (const OutlinePart &part : outline->parts) {
        if (part.fill != deck::DefinitionPath::FillMode::None
            && shape.fill.type != deck::Fill::Type::None)
            painter.fillPath(part.path, colour);
        if (part.stroke && shape.line.visible)
            painter.strokePath(part.path, pen);
    }
}

void ShapePainter::drawLeaf(QPainter &painter, const deck::ShapeModel &shape,
                            const QRectF &rect) const
{
    const auto outline = outlineOf(shape.geometry, rect, m_pixelsPerEmu);
    const QTransform flip = turnAbout(rect.center(), 0, shape.flipH, shape.flipV);
    {
        const SavedState saved(painter);
        painter.setTransform(flip, true);
        if (shape.shadow)
            drawShadow(painter, shape, rect, outline ? &*outline : nullptr);
        if (outline)
            paintOutlineFill(painter, *outline, shape.fill, m_context);
        if (shape.picture >= 0) {
            const SavedState faded(painter);
            painter.setOpacity(painter.opacity() * shape.pictureOpacity);
            paintPicture(painter, shape.picture, shape.crop, rect, m_context,
                         shape.transparentColour);
        }
        if (outline && shape.line.visible) {
            const QPen pen = penOf(shape.line, m_context, m_pixelsPerEmu);
            paintOutlineLine(painter, *outline, shape.line, pen, m_pixelsPerEmu);
        }
    }
    // Text turns with the shape but is never mirrored; its box goes where
    // the mirrored outline puts it, and a shape flipped upside down turns its
    // text upside down, as presentation programs do.
    if (shape.text && hasText(*shape.text)) {
        const QRectF box = outline ? flip.mapRect(outline->textBox) : rect;
        const SavedState saved(painter);
        if (shape.flipV)
            painter.setTransform(turnAbout(box.center(), 180, false, false), true);
        TextPainter(m_context, m_device, m_pixelsPerEmu).draw(painter, *shape.text, box);
    }
}

} // namespace calvenne::render
