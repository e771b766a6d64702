#pragma once

#include "ChartCanvas.h"
#include "ChartValues.h"

#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <vector>

namespace calvenne::pptx {

// The axes of a chart with bars or lines: gridlines, axis lines, tick
// labels (values in their number format, categories by name) and titles.
class ChartAxes {
public:
    // `categories` holds the label of each category; `horizontal`: the
    // categories run up the left side and the values across.
    ChartAxes(const ChartCanvas &canvas, const ChartScale &scale, std::vector<QString> categories,
              bool horizontal);

    // The room the labels and titles take around the plot.
    QMarginsF room(const QRectF &outer) const;
    // Gridlines, under the plot.
    void addGridlines(ChartCanvas &canvas, const QRectF &plot) const;
    // Axis lines, labels and titles, over it.
    void addAxes(ChartCanvas &canvas, const QRectF &plot) const;

private:
    QString valueText(int tick) const;
    int ticks() const;
    double widestValue() const;
    double widestCategory() const;
    bool showsLabels(const std::optional<ChartAxis> &axis) const;

    const ChartModel &m_chart;
    ChartScale m_scale;
    std::vector<QString> m_categories;
    bool m_horizontal;
    QString m_valueFormat;
    bool m_percent = false;
    deck::CharProps m_valueProps, m_categoryProps;
};

} // namespace calvenne::pptx
