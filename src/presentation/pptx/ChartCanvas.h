#pragma once

#include "ChartModel.h"
#include "ChartText.h"

#include <vector>

namespace calvenne::pptx {

class ColourTable;

// What the parts of one chart's layout share while it is laid out: the
// chart, its text style, the sheet's colours and the shapes made so far,
// the plot's below the words over it.
struct ChartCanvas {
    const ChartModel &chart;
    const ChartText &text;
    ColourTable &colours;
    std::vector<deck::ShapeModel> shapes;
    std::vector<deck::ShapeModel> words;
};

// How many series the chart's plots hold, for their colours.
std::size_t seriesCount(const ChartModel &chart);

// A plain rectangle of the chart, for fills, bars and keys.
deck::ShapeModel chartRectangle(const QRectF &box);

} // namespace calvenne::pptx
