#pragma once

#include "LineParser.h"
#include "ShapePropsParser.h"

#include <QRectF>
#include <QString>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace calvenne {

// A chart as its part describes it, as far as it is drawn: what the chart
// part parser reads and the chart layout turns into shapes. Colours are
// already in the sheet's colour table; values are finite and bounded.

struct ChartSeries {
    ShapeProps props;
    std::vector<std::optional<double>> values;                  // by point index
    std::vector<std::pair<std::size_t, ShapeProps>> pointProps; // points' own (c:dPt)
};

struct ChartPlot {
    enum class Kind { Bars, Lines, Pie };
    Kind kind = Kind::Bars;
    bool horizontal = false; // bars that run left to right
    bool stacked = false;
    bool percent = false;  // stacked to a hundred percent
    double gapWidth = 150; // percent of a bar's width between categories
    double overlap = 0;    // percent of a bar's width shared by neighbours
    double firstSlice = 0; // a pie's first slice's start, degrees clockwise from the top
    std::vector<ChartSeries> series;
};

struct ChartModel {
    std::optional<ShapeProps> space;
    std::optional<ShapeProps> plotArea;
    std::optional<QRectF> plotLayout; // fractions of the chart's size
    bool title = false;               // whether a title is shown
    QString legendPosition;           // empty: no legend
    std::vector<ChartPlot> plots;
    std::optional<LineProps> gridlines;
};

} // namespace calvenne
