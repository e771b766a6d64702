/*
 * Chooses the automatic colours of a chart's series and pie points, and builds the fill and
 * outline a series or slice is drawn with. ChartPalette turns the chart style into a place in a
 * row of eight. It then either cycles the theme accents by index or shades one accent across the
 * series, enters the colour into the shared ColourTable and returns its reference. The fill and
 * line helpers lay a point's own properties over the series', and the series' over the automatic
 * colour.
 */
#include "ChartSeriesLook.h"

#include "ColourTable.h"
#include "DrawingColour.h"
#include "ThemeColours.h"

namespace calvenne::pptx {

namespace {

constexpr int kAccents = 6;
// Styles come in rows of eight: grey, the accents in turn, then one
// accent each.
constexpr int kStylesInRow = 8;
// Places below this cycle the accents; place 2 is accent1 alone, and place 7 is accent6.
constexpr int kFirstSingleAccent = 2;
// The darkest and lightest of one accent's series: this much darker or
// lighter.
constexpr double kShadeRange = 0.5;
// Lines of line charts are this wide unless they say (EMU, 2.25 pt).
constexpr double kSeriesLineWidth = 28575;

const ShapeProps *pointProps(const ChartSeries &series, std::size_t point)
{
    // A linear search; with two entries for one point, the first wins.
    for (const auto &[index, props] : series.pointProps) {
        if (index == point)
            return &props;
    }
    return nullptr;
}

} // namespace

deck::ColourRef ChartPalette::colour(std::size_t index) const
{
    // Style 0 or less counts as 1. Style 10 gives place 1, which cycles the accents; style 13
    // gives place 4, which is accent3 alone.
    const int place = (std::max(m_style, 1) - 1) % kStylesInRow;
    DrawingColour colour;
    // A single series takes its accent plain, which also keeps the step below from dividing by
    // zero.
    if (place < kFirstSingleAccent || m_count < 2) {
        const int accent =
            place < kFirstSingleAccent ? int(index % kAccents) + 1 : place - kFirstSingleAccent + 1;
        colour.scheme = schemeColourOf(QStringLiteral("accent%1").arg(accent)).value_or(0);
        return m_colours.use(colour).ref;
    }
    colour.scheme =
        schemeColourOf(QStringLiteral("accent%1").arg(place - kFirstSingleAccent + 1)).value_or(0);
    // From dark to light across the series.
    const double step =
        -kShadeRange + 2 * kShadeRange * double(index % m_count) / double(m_count - 1);
    if (step < 0)
        colour.modifiers.push_back({ColourModifier::Kind::Shade, 1 + step});
    else if (step > 0)
        colour.modifiers.push_back({ColourModifier::Kind::Tint, 1 - step});
    return m_colours.use(colour).ref;
}

deck::Fill seriesFill(const ChartSeries &series, const deck::ColourRef &automatic)
{
    if (series.props.fill)
        return *series.props.fill;
    deck::Fill fill;
    fill.type = deck::Fill::Type::Solid;
    fill.colour = automatic;
    return fill;
}

deck::Line seriesLine(const ChartSeries &series, const deck::ColourRef &automatic)
{
    LineProps props = series.props.line;
    LineProps defaults;
    defaults.visible = true;
    defaults.width = kSeriesLineWidth;
    defaults.colour = automatic;
    props.inheritFrom(defaults);
    return props.line();
}

deck::Fill sliceFill(const ChartSeries &series, std::size_t point, const deck::ColourRef &automatic)
{
    deck::Fill fill;
    fill.type = deck::Fill::Type::Solid;
    fill.colour = automatic;
    // A series fill replaces the automatic one whole, and a point's own fill replaces both.
    if (series.props.fill)
        fill = *series.props.fill;
    if (const ShapeProps *own = pointProps(series, point))
        fill = own->fill.value_or(fill);
    return fill;
}

deck::Line sliceLine(const ChartSeries &series, std::size_t point)
{
    LineProps line = series.props.line;
    // Only a point with properties of its own changes the line, taking the series' line for what
    // it leaves unset; no automatic colour applies to slice outlines.
    if (const ShapeProps *own = pointProps(series, point)) {
        line = own->line;
        line.inheritFrom(series.props.line);
    }
    return line.line();
}

} // namespace calvenne::pptx
