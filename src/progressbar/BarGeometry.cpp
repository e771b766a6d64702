/*
 * Works out a whole bar drawing from a BarPaintState before anything is painted. compute sets the
 * percentage and fill length first, then the shape and outline extents; addBands and addCaption
 * then read those results to add the gradient bands and caption copies. The result holds all that
 * BarRenderer draws, so painting makes no layout decisions of its own. Orientation 1 splits the
 * bar into top and bottom halves and 2 into left and right halves; any other orientation gets no
 * bands.
 */
#include "BarGeometry.h"

#include "BarPaintState.h"
#include "ColourChannels.h"

#include <QFontMetricsF>

namespace calvenne::progressbar {

using ColourChannels::GreyOf;
using ColourChannels::nearest;

namespace {

constexpr int kHorizontal = 1;
constexpr int kVertical = 2;

void addBands(BarGeometry &g, const BarPaintState &s)
{
    const Palette &p = s.palette;
    const int right = nearest(s.width);
    const int bottom = nearest(s.height);
    // A value of zero or below draws only the two background halves. The bar bands are pushed
    // after them, so they are painted over the background.
    const bool hasBar = s.value >= 1;

    if (s.orientation == kHorizontal) {
        // Top and bottom halves, each shading downwards; the bar grows from the left.
        const int h = nearest(s.height / 2.0);
        g.bands.push_back({1, p.slot(0), p.slot(2), 0, 0, right, h});
        g.bands.push_back({1, p.slot(4), p.slot(6), 0, h, right, bottom});
        if (hasBar) {
            g.bands.push_back({1, p.slot(8), p.slot(10), 0, 0, g.fillLength, h});
            g.bands.push_back({1, p.slot(12), p.slot(14), 0, h, g.fillLength, bottom});
        }
    } else if (s.orientation == kVertical) {
        // Left and right halves, each shading rightwards; the bar grows downwards.
        const int w = nearest(s.width / 2.0);
        g.bands.push_back({0, p.slot(0), p.slot(2), 0, 0, w, bottom});
        g.bands.push_back({0, p.slot(4), p.slot(6), w, 0, right, bottom});
        if (hasBar) {
            g.bands.push_back({0, p.slot(8), p.slot(10), 0, 0, w, g.fillLength});
            g.bands.push_back({0, p.slot(12), p.slot(14), w, 0, right, g.fillLength});
        }
    }
}

void addCaption(BarGeometry &g, const BarPaintState &s, const QFontMetricsF &metrics)
{
    // When the text style has no caption, captionCopies stays empty and the renderer draws no
    // text.
    const auto caption = CaptionLayout::captionText(s.textStyle, s.value, g.percent, s.text);
    if (!caption)
        return;
    g.caption = *caption;
    const Colour fore = s.enabled ? s.textForeColor : GreyOf(s.textForeColor);
    const Colour effect = s.enabled ? s.textEffectColor : GreyOf(s.textEffectColor);
    const QPoint at = CaptionLayout::captionOrigin(
        s.textAlignment, s.width, s.height, metrics.horizontalAdvance(g.caption), metrics.height());
    g.captionCopies = CaptionLayout::captionCopies(s.textEffect, at, fore, effect);
}

} // namespace

BarGeometry BarGeometry::compute(const BarPaintState &s, const QFontMetricsF &metrics)
{
    BarGeometry g;
    // Before Max is first written there is no range to divide by: no
    // percentage, no fill, and the percentage caption is "%" alone.
    if (s.max != 0)
        g.percent = 100.0 * s.value / s.max;
    const double percent = g.percent.value_or(0.0);
    const double length = s.orientation == kVertical ? s.height : s.width;
    // For example, width 200 with Value 25 and Max 100 gives 25 percent and a fill of 50. A length
    // of 25 at 50 percent gives 12.5, which rounds to 12, half to even.
    g.fillLength = nearest(length * percent / 100.0);

    g.shapeRight = nearest(s.width);
    g.shapeBottom = nearest(s.height);
    g.outlineRight = nearest(s.width - 1.0);
    g.outlineBottom = nearest(s.height - 1.0);
    g.cornerEllipse = s.roundedValue;
    g.outlineColour = s.palette.slot(16);

    // addBands reads fillLength, so it has to run after the fill is set.
    addBands(g, s);
    addCaption(g, s, metrics);
    return g;
}

} // namespace calvenne::progressbar
