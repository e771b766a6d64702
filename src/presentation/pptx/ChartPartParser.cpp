#include "ChartPartParser.h"

#include "PartXmlReader.h"

#include <algorithm>
#include <cmath>

namespace calvenne {

namespace {

// Enough for any chart a person reads; more are not drawn.
constexpr std::size_t kMaxSeries = 64;
constexpr std::size_t kMaxPoints = 1000;
// Values are kept within this size, so that sums and scales stay finite.
constexpr double kMaxValue = 1e12;

double valueOf(const QString &text, double fallback)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

double valAttribute(PartXmlReader &reader, double fallback)
{
    return valueOf(reader.attribute(u"val"), fallback);
}

// The numbers of a c:val (a cache or literal list, at any depth).
void readValues(PartXmlReader &reader, std::vector<std::optional<double>> &values)
{
    while (reader.readNextChild()) {
        if (reader.name() != u"pt") {
            readValues(reader, values);
            continue;
        }
        const double index = valueOf(reader.attribute(u"idx"), -1);
        std::optional<double> value;
        while (reader.readNextChild()) {
            if (reader.name() == u"v") {
                const double number = valueOf(reader.readText(), NAN);
                if (std::isfinite(number))
                    value = std::clamp(number, -kMaxValue, kMaxValue);
            } else {
                reader.skipElement();
            }
        }
        if (index >= 0 && index < double(kMaxPoints)) {
            const auto at = std::size_t(index);
            if (values.size() <= at)
                values.resize(at + 1);
            values[at] = value;
        }
    }
}

// A point's own look (c:dPt): its index and drawing properties.
std::pair<std::size_t, ShapeProps> readPoint(PartXmlReader &reader, DrawingContext &drawing)
{
    std::pair<std::size_t, ShapeProps> point{kMaxPoints, {}};
    while (reader.readNextChild()) {
        if (reader.name() == u"idx")
            point.first =
                std::size_t(std::clamp(valAttribute(reader, -1), -1.0, double(kMaxPoints)));
        else if (reader.name() == u"spPr") {
            point.second = ShapePropsParser::read(reader, drawing);
            continue;
        }
        reader.skipElement();
    }
    return point;
}

ChartSeries readSeries(PartXmlReader &reader, DrawingContext &drawing)
{
    ChartSeries series;
    while (reader.readNextChild()) {
        if (reader.name() == u"spPr")
            series.props = ShapePropsParser::read(reader, drawing);
        else if (reader.name() == u"val" || reader.name() == u"yVal")
            readValues(reader, series.values);
        else if (reader.name() == u"dPt" && series.pointProps.size() < kMaxPoints)
            series.pointProps.push_back(readPoint(reader, drawing));
        else
            reader.skipElement();
    }
    return series;
}

ChartPlot readPlot(PartXmlReader &reader, ChartPlot::Kind kind, DrawingContext &drawing)
{
    ChartPlot plot;
    plot.kind = kind;
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"barDir") {
            plot.horizontal = reader.attribute(u"val") == u"bar";
        } else if (name == u"grouping") {
            const QString grouping = reader.attribute(u"val");
            plot.stacked = grouping == u"stacked" || grouping == u"percentStacked";
            plot.percent = grouping == u"percentStacked";
        } else if (name == u"gapWidth") {
            plot.gapWidth = std::clamp(valAttribute(reader, 150), 0.0, 500.0);
        } else if (name == u"firstSliceAng") {
            plot.firstSlice = std::clamp(valAttribute(reader, 0), 0.0, 360.0);
        } else if (name == u"overlap") {
            plot.overlap = std::clamp(valAttribute(reader, 0), -100.0, 100.0);
        } else if (name == u"ser" && plot.series.size() < kMaxSeries) {
            plot.series.push_back(readSeries(reader, drawing));
            continue;
        }
        reader.skipElement();
    }
    if (plot.stacked)
        plot.overlap = 100;
    return plot;
}

std::optional<QRectF> readLayout(PartXmlReader &reader)
{
    std::optional<QRectF> box;
    while (reader.readNextChild()) {
        if (reader.name() != u"manualLayout") {
            reader.skipElement();
            continue;
        }
        QRectF fractions(-1, -1, -1, -1);
        while (reader.readNextChild()) {
            const QStringView name = reader.name();
            const double value = std::clamp(valAttribute(reader, -1), -1.0, 1.0);
            if (name == u"x")
                fractions.moveLeft(value);
            else if (name == u"y")
                fractions.moveTop(value);
            else if (name == u"w")
                fractions.setWidth(value);
            else if (name == u"h")
                fractions.setHeight(value);
            reader.skipElement();
        }
        if (fractions.left() >= 0 && fractions.top() >= 0 && fractions.width() > 0
            && fractions.height() > 0)
            box = fractions;
    }
    return box;
}

void readValueAxis(PartXmlReader &reader, ChartModel &chart, DrawingContext &drawing)
{
    while (reader.readNextChild()) {
        if (reader.name() != u"majorGridlines") {
            reader.skipElement();
            continue;
        }
        LineProps line;
        while (reader.readNextChild()) {
            if (reader.name() == u"spPr")
                line = ShapePropsParser::read(reader, drawing).line;
            else
                reader.skipElement();
        }
        chart.gridlines = line;
    }
}

void readPlotArea(PartXmlReader &reader, ChartModel &chart, DrawingContext &drawing)
{
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"layout")
            chart.plotLayout = readLayout(reader);
        else if (name == u"barChart" || name == u"bar3DChart")
            chart.plots.push_back(readPlot(reader, ChartPlot::Kind::Bars, drawing));
        else if (name == u"lineChart" || name == u"line3DChart")
            chart.plots.push_back(readPlot(reader, ChartPlot::Kind::Lines, drawing));
        // Scatter charts are drawn as lines of their y values, evenly apart.
        else if (name == u"scatterChart")
            chart.plots.push_back(readPlot(reader, ChartPlot::Kind::Lines, drawing));
        else if (name == u"pieChart" || name == u"pie3DChart")
            chart.plots.push_back(readPlot(reader, ChartPlot::Kind::Pie, drawing));
        else if (name == u"valAx")
            readValueAxis(reader, chart, drawing);
        else if (name == u"spPr")
            chart.plotArea = ShapePropsParser::read(reader, drawing);
        else
            reader.skipElement();
    }
}

} // namespace

ChartModel ChartPartParser::read(PartXmlReader &reader, DrawingContext &drawing)
{
    ChartModel chart;
    while (reader.readNextChild()) {
        if (reader.name() == u"spPr") {
            chart.space = ShapePropsParser::read(reader, drawing);
            continue;
        }
        if (reader.name() != u"chart") {
            reader.skipElement();
            continue;
        }
        bool titleDeleted = false;
        while (reader.readNextChild()) {
            const QStringView name = reader.name();
            if (name == u"title") {
                chart.title = true;
            } else if (name == u"autoTitleDeleted") {
                const QString value = reader.attribute(u"val");
                titleDeleted = value == u"1" || value == u"true";
            } else if (name == u"plotArea") {
                readPlotArea(reader, chart, drawing);
                continue;
            } else if (name == u"legend") {
                chart.legendPosition = QStringLiteral("r");
                while (reader.readNextChild()) {
                    if (reader.name() == u"legendPos")
                        chart.legendPosition = reader.attribute(u"val");
                    reader.skipElement();
                }
                continue;
            }
            reader.skipElement();
        }
        // A chart of one series is titled with its name unless told not to.
        std::size_t series = 0;
        for (const ChartPlot &plot : chart.plots)
            series += plot.series.size();
        chart.title = (chart.title || series == 1) && !titleDeleted;
    }
    return chart;
}

} // namespace calvenne
