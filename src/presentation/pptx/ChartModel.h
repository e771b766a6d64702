#pragma once

#include "LineParser.h"
#include "ShapePropsParser.h"

#include <QRectF>
#include <QString>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace calvenne::pptx {

// A chart as its part describes it, as far as it is drawn: what the chart
// part parser reads and the chart layout turns into shapes. Colours are
// already in the sheet's colour table; values are finite and bounded.

// How a piece of the chart's text is formatted where its own runs do not
// say: its element's text properties, over the chart's.
struct ChartTextStyle {
    deck::CharProps character;
    std::optional<double> rotation; // degrees clockwise, as the text's frame sets it
};

struct ChartTitle {
    std::vector<deck::Paragraph> paragraphs; // its own text; none: the chart's automatic title
    ChartTextStyle style;
};

// What the labels of a plot's or series' points show, and where.
struct ChartDataLabels {
    bool value = false;
    bool category = false;
    bool seriesName = false;
    bool percent = false;
    QString position;     // as the part names it ("outEnd", "ctr", ...); empty: the kind's own
    QString numberFormat; // empty: the values' own
    QString separator;    // empty: the usual one
    ChartTextStyle style;
    std::vector<std::size_t> hidden; // points whose label is deleted

    bool shows() const { return value || category || seriesName || percent; }
};

struct ChartSeries {
    ShapeProps props;
    QString name;                                               // empty: "Series N"
    std::vector<std::optional<double>> values;                  // by point index
    QString formatCode;                                         // of the values
    std::vector<QString> categories;                            // by point index, as shown
    std::vector<std::pair<std::size_t, ShapeProps>> pointProps; // points' own (c:dPt)
    std::optional<ChartDataLabels> labels;                      // its own, over the plot's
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
    std::optional<ChartDataLabels> labels;
    std::vector<ChartSeries> series;
};

struct ChartAxis {
    bool shown = true;
    QString position;     // "b", "l", "r" or "t"
    QString numberFormat; // of the tick labels; empty: the values' own
    bool tickLabels = true;
    ChartTextStyle style;
    std::optional<ChartTitle> title;
    std::optional<LineProps> gridlines;
    LineProps line; // the axis's own line
    std::optional<double> minimum, maximum, majorUnit;
};

struct ChartLegend {
    QString position = QStringLiteral("r"); // "r", "l", "t", "b" or "tr"
    ChartTextStyle style;
    std::vector<std::size_t> hidden; // entries deleted, by index
};

struct ChartModel {
    std::optional<ShapeProps> space;
    std::optional<ShapeProps> plotArea;
    std::optional<QRectF> plotLayout; // fractions of the chart's size
    bool plotLayoutInner = false;     // the layout is the plot's own, without the axes' labels
    std::optional<ChartTitle> title;  // none: no title shown
    std::optional<ChartLegend> legend;
    ChartTextStyle text; // the chart's own, under every element's
    int style = 2;       // the chart's style (1 to 48), which picks the series' colours
    std::vector<ChartPlot> plots;
    // The first of each kind; a scatter chart's horizontal value axis is
    // its category axis.
    std::optional<ChartAxis> categoryAxis;
    std::optional<ChartAxis> valueAxis;
};

} // namespace calvenne::pptx
