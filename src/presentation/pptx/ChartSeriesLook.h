#pragma once

#include "ChartModel.h"

#include <cstddef>

namespace calvenne::pptx {

class ColourTable;

// The colours a chart gives series (or a pie's points) of no colour of
// their own, by the chart's style: the theme's accents in turn, or for the
// styles of one accent, that accent from dark to light.
class ChartPalette {
public:
    // `style` as the chart part numbers it (1 to 48); `count` colours are
    // asked for.
    ChartPalette(int style, std::size_t count, ColourTable &colours)
        : m_style(style), m_count(count), m_colours(colours)
    {
    }

    deck::ColourRef colour(std::size_t index) const;

private:
    int m_style;
    std::size_t m_count;
    ColourTable &m_colours;
};

// How a series, or a point of it, is drawn, shared by its shapes and its
// key in the legend: its own fill and outline, else `automatic`.
deck::Fill seriesFill(const ChartSeries &series, const deck::ColourRef &automatic);
// A line chart's series, by default in `automatic` at the usual width.
deck::Line seriesLine(const ChartSeries &series, const deck::ColourRef &automatic);
// A pie's slice: the point's own look over the series'.
deck::Fill sliceFill(const ChartSeries &series, std::size_t point,
                     const deck::ColourRef &automatic);
deck::Line sliceLine(const ChartSeries &series, std::size_t point);

} // namespace calvenne::pptx
