#pragma once

#include "ChartModel.h"

#include <QSizeF>

#include <vector>

namespace calvenne::pptx {

class ColourTable;

// The chart as plain shapes in a frame of `size` (EMU), from its corner:
// the chart's and the plot area's fills and outlines, the value axis's
// gridlines, the plots' bars, lines and slices, then the words: title,
// legend, data labels, the axes' labels and titles. Where the chart does
// not place them, the title goes at the top, the legend where its position
// says and the plot in what is left, with room for its axes' labels.
// Colours the series take from the theme's accents are added to `colours`.
std::vector<deck::ShapeModel> layOutChart(const ChartModel &chart, const QSizeF &size,
                                          ColourTable &colours);

} // namespace calvenne::pptx
