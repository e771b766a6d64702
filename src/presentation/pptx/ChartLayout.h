#pragma once

#include "ChartModel.h"

#include <QSizeF>

#include <vector>

namespace calvenne {

class ColourTable;

// The chart as plain shapes in a frame of `size` (EMU), from its corner:
// the chart's and the plot area's fills and outlines, the value axis's
// gridlines and the plots' bars, lines and slices. Colours the series take
// from the theme's accents are added to `colours`.
std::vector<ShapeModel> layOutChart(const ChartModel &chart, const QSizeF &size,
                                    ColourTable &colours);

} // namespace calvenne
