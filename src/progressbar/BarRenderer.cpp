#include "BarRenderer.h"

#include "BarGeometry.h"
#include "BarPaintState.h"
#include "ColourChannels.h"
#include "GradientPrimitives.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace calvenne::progressbar {

namespace {

QColor qColourOf(Colour c)
{
    return {ColourChannels::RedOf(c), ColourChannels::GreenOf(c), ColourChannels::BlueOf(c)};
}

void paintOutline(QPainter &painter, const BarGeometry &g)
{
    // Right and bottom are exclusive, so the strokes land on right - 1 and
    // bottom - 1. An aliased one-pixel pen strokes a rectangle on its edges
    // and one past its size, hence the extra - 1 on the extent.
    const int width = g.outlineRight - 1;
    const int height = g.outlineBottom - 1;
    if (width < 0 || height < 0)
        return;
    QPen pen(qColourOf(g.outlineColour));
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double radius = std::abs(g.cornerEllipse) / 2.0;
    painter.drawRoundedRect(QRectF(0, 0, width, height), radius, radius);
}

void paintCaption(QPainter &painter, const BarPaintState &s, const BarGeometry &g)
{
    if (g.captionCopies.empty())
        return;
    painter.setFont(s.font);
    const double ascent = QFontMetricsF(s.font, painter.device()).ascent();
    for (const auto &copy : g.captionCopies) {
        painter.setPen(qColourOf(copy.colour));
        painter.drawText(QPointF(copy.at.x(), copy.at.y() + ascent), g.caption);
    }
}

} // namespace

namespace BarRenderer {

void paint(QImage &target, const BarPaintState &state, const BarGeometry &geometry)
{
    if (target.isNull())
        return;
    target.fill(state.background);
    for (const auto &band : geometry.bands) {
        GradientPrimitives::GradientTwoColour(target, band.direction, band.start, band.end,
                                              band.left, band.top, band.right, band.bottom);
    }
    QPainter painter(&target);
    paintOutline(painter, geometry);
    paintCaption(painter, state, geometry);
}

} // namespace BarRenderer

} // namespace calvenne::progressbar
