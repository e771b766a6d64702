#pragma once

#include "ChartCanvas.h"

#include <QRectF>

namespace calvenne::pptx {

// The chart's legend, where its position puts it in `area`: an entry for
// each series (each point of a pie), its key in the series' look. A legend
// beside the plot stands in the middle of the chart's height, `whole`.
// Gives what is left of `area` for the plot.
QRectF addLegend(ChartCanvas &canvas, const QRectF &area, const QRectF &whole);

} // namespace calvenne::pptx
