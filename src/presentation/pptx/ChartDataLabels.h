#pragma once

#include "ChartCanvas.h"

#include <QPointF>
#include <QString>

#include <cstddef>
#include <optional>

namespace calvenne::pptx {

// The labels a series' points show, if any: its own, else its plot's.
const ChartDataLabels *dataLabelsOf(const ChartPlot &plot, const ChartSeries &series);

// What a point's label says: the series' name, the category, the value in
// its format and, for a pie, its `share` of the whole, as the labels ask.
QString dataLabelText(const ChartDataLabels &labels, const ChartSeries &series,
                      std::size_t seriesIndex, std::size_t point, std::optional<double> share);

// Where a label stands from the point it labels.
enum class LabelSide { Centre, Above, Below, Left, Right };

// The label of a point, unless deleted, beside `at`.
void addDataLabel(ChartCanvas &canvas, const ChartDataLabels &labels, const QString &text,
                  std::size_t point, const QPointF &at, LabelSide side);

} // namespace calvenne::pptx
