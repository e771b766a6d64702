/*
 * Reads a chart part's XML into a ChartModel with a pull reader. Each function loops over the
 * children of the element it was handed, either passing a child to a reader that walks it and then
 * continuing, or taking the child's attributes and skipping it. read() takes the chart's fill,
 * text properties and style, then the chart element's title, plot area and legend; readPlotArea
 * gathers plots by kind and the axes, and readPlot, readSeries and readDataLabels fill them in.
 * Counts, indices, numbers and text lengths are capped as they are read. Once the chart element is
 * done, its automatic title is settled, and the theme's body font and text colour go under the
 * chart's text.
 */
#include "ChartPartParser.h"

#include "AlternateContentParser.h"
#include "ChartNumberFormat.h"
#include "ChartTextParser.h"
#include "ColourTable.h"
#include "DrawingContext.h"
#include "PartXmlReader.h"
#include "TextStyleResolver.h"
#include "Theme.h"
#include "ThemeColours.h"

#include <algorithm>
#include <cmath>

namespace calvenne::pptx {

namespace {

// Enough for any chart a person reads; more are not drawn.
constexpr std::size_t kMaxSeries = 64;
// Also caps how many point looks, hidden labels and legend entries are kept, and is the index
// pointIndexOf returns when an index is out of range.
constexpr std::size_t kMaxPoints = 1000;
// Values are kept within this size, so that sums and scales stay finite.
constexpr double kMaxValue = 1e12;
constexpr qsizetype kMaxFormatCode = 255;
constexpr qsizetype kMaxLabel = 255;

// Text that does not parse, or parses to infinity or NaN, gives the fallback.
double valueOf(const QString &text, double fallback)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

double valAttribute(drawingml::PartXmlReader &reader, double fallback)
{
    return valueOf(reader.attribute(u"val"), fallback);
}

// Anything else, "0" and "false" among it, is no.
bool isTrue(const QString &value)
{
    // A flag element without a value means yes.
    return value.isEmpty() || value == u"1" || value == u"true";
}

// A point's index as a file gives it; kMaxPoints for none that is kept
// (negative numbers among them, which no unsigned index can hold).
std::size_t pointIndexOf(double value)
{
    // Fractions truncate, so 2.7 is point 2. The -1 that callers pass for a missing idx gives
    // kMaxPoints, and they then drop the point.
    return value >= 0 && value < double(kMaxPoints) ? std::size_t(value) : kMaxPoints;
}

// The index of a point's label or a legend's entry, and whether it is
// deleted.
std::pair<std::size_t, bool> readDeletion(drawingml::PartXmlReader &reader)
{
    // With no idx child the index stays kMaxPoints and callers keep nothing; a delete without a
    // val counts as deleted.
    std::pair<std::size_t, bool> entry{kMaxPoints, false};
    while (reader.readNextChild()) {
        if (reader.name() == u"idx")
            entry.first = pointIndexOf(valAttribute(reader, -1));
        else if (reader.name() == u"delete")
            entry.second = isTrue(reader.attribute(u"val"));
        reader.skipElement();
    }
    return entry;
}

// The numbers of a c:val (a cache or literal list, at any depth) and the
// format code they are shown in.
void readValues(drawingml::PartXmlReader &reader, std::vector<std::optional<double>> &values,
                QString &formatCode)
{
    while (reader.readNextChild()) {
        if (reader.name() == u"formatCode") {
            formatCode = reader.readText(kMaxFormatCode);
            continue;
        }
        // Any other child is searched in turn for points and format codes.
        if (reader.name() != u"pt") {
            readValues(reader, values, formatCode);
            continue;
        }
        const double index = valueOf(reader.attribute(u"idx"), -1);
        std::optional<double> value;
        while (reader.readNextChild()) {
            if (reader.name() == u"v") {
                // A v that is not a finite number leaves the point empty; other values are clamped
                // to plus or minus kMaxValue.
                const double number = valueOf(reader.readText(), NAN);
                if (std::isfinite(number))
                    value = std::clamp(number, -kMaxValue, kMaxValue);
            } else {
                reader.skipElement();
            }
        }
        // Each point overwrites its own index: points 0 and 3 make a list of four with 1 and 2
        // empty, and a later pt without a usable v empties its index again.
        if (index >= 0 && index < double(kMaxPoints)) {
            const auto at = std::size_t(index);
            if (values.size() <= at)
                values.resize(at + 1);
            values[at] = value;
        }
    }
}

// A point's own look (c:dPt): its index and drawing properties.
std::pair<std::size_t, ShapeProps> readPoint(drawingml::PartXmlReader &reader,
                                             DrawingContext &drawing)
{
    // A dPt without an idx keeps the index kMaxPoints.
    std::pair<std::size_t, ShapeProps> point{kMaxPoints, {}};
    while (reader.readNextChild()) {
        if (reader.name() == u"idx")
            point.first = pointIndexOf(valAttribute(reader, -1));
        else if (reader.name() == u"spPr") {
            point.second = ShapePropsParser::read(reader, drawing);
            continue;
        }
        reader.skipElement();
    }
    return point;
}

// The labels of a c:cat or c:xVal: text as it stands, numbers in their
// format; of categories in several levels, the innermost.
void readCategories(drawingml::PartXmlReader &reader, std::vector<QString> &categories,
                    QString &formatCode)
{
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"formatCode") {
            formatCode = reader.readText(kMaxFormatCode);
        } else if (name == u"lvl" && !categories.empty()) {
            // Once one level has given points, later levels are skipped; a level with no points
            // lets the next one be read.
            reader.skipElement();
        } else if (name == u"pt") {
            const std::size_t at = pointIndexOf(valueOf(reader.attribute(u"idx"), -1));
            QString text;
            while (reader.readNextChild()) {
                if (reader.name() == u"v")
                    text = reader.readText(kMaxLabel);
                else
                    reader.skipElement();
            }
            // A point out of range has still been read through, so its children are consumed
            // before it is dropped.
            if (at >= kMaxPoints)
                continue;
            if (categories.size() <= at)
                categories.resize(at + 1);
            // Numeric text is reformatted only with a format code already seen: "0.5" under "0%"
            // becomes "50%". Points before the formatCode, and text that is not a number, stay as
            // written.
            bool number = false;
            const double value = text.toDouble(&number);
            categories[at] = number && std::isfinite(value) && !formatCode.isEmpty()
                                 ? formatChartNumber(value, formatCode)
                                 : text;
        } else {
            readCategories(reader, categories, formatCode);
        }
    }
}

ChartDataLabels readDataLabels(drawingml::PartXmlReader &reader, DrawingContext &drawing)
{
    ChartDataLabels labels;
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"showVal")
            labels.value = isTrue(reader.attribute(u"val"));
        else if (name == u"showCatName")
            labels.category = isTrue(reader.attribute(u"val"));
        else if (name == u"showSerName")
            labels.seriesName = isTrue(reader.attribute(u"val"));
        else if (name == u"showPercent")
            labels.percent = isTrue(reader.attribute(u"val"));
        else if (name == u"dLblPos")
            labels.position = reader.attribute(u"val");
        else if (name == u"numFmt")
            labels.numberFormat = reader.attribute(u"formatCode").left(kMaxFormatCode);
        else if (name == u"separator") {
            labels.separator = reader.readText(kMaxLabel);
            continue;
        } else if (name == u"txPr") {
            labels.style = ChartTextParser::readTextProps(reader, drawing);
            continue;
        } else if (name == u"delete" && isTrue(reader.attribute(u"val"))) {
            // Resets every field read so far, hidden labels and style included; elements after it
            // still apply.
            labels = ChartDataLabels{};
        } else if (name == u"dLbl" && labels.hidden.size() < kMaxPoints) {
            // A point's own label; only whether it is deleted is kept.
            const auto [index, deleted] = readDeletion(reader);
            if (deleted && index < kMaxPoints)
                labels.hidden.push_back(index);
            continue;
        }
        reader.skipElement();
    }
    return labels;
}

ChartSeries readSeries(drawingml::PartXmlReader &reader, DrawingContext &drawing)
{
    ChartSeries series;
    // Shared by cat and xVal, so a format code read in one applies to the other's later points.
    QString categoryFormat;
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"spPr")
            series.props = ShapePropsParser::read(reader, drawing);
        else if (name == u"tx")
            series.name = ChartTextParser::readPlainText(reader);
        else if (name == u"cat" || name == u"xVal")
            readCategories(reader, series.categories, categoryFormat);
        else if (name == u"dLbls")
            series.labels = readDataLabels(reader, drawing);
        else if (name == u"val" || name == u"yVal")
            readValues(reader, series.values, series.formatCode);
        else if (reader.name() == u"dPt" && series.pointProps.size() < kMaxPoints)
            series.pointProps.push_back(readPoint(reader, drawing));
        else
            reader.skipElement();
    }
    return series;
}

ChartPlot readPlot(drawingml::PartXmlReader &reader, ChartPlot::Kind kind, DrawingContext &drawing)
{
    ChartPlot plot;
    plot.kind = kind;
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"barDir") {
            // "bar" gives horizontal bars; any other value, such as "col", gives vertical ones.
            plot.horizontal = reader.attribute(u"val") == u"bar";
        } else if (name == u"grouping") {
            const QString grouping = reader.attribute(u"val");
            // Any other grouping, such as "clustered" or "standard", leaves both flags off.
            plot.stacked = grouping == u"stacked" || grouping == u"percentStacked";
            plot.percent = grouping == u"percentStacked";
        } else if (name == u"gapWidth") {
            // Each is clamped to the range its model field takes; a val that does not parse gives
            // the element's default.
            plot.gapWidth = std::clamp(valAttribute(reader, 150), 0.0, 500.0);
        } else if (name == u"firstSliceAng") {
            plot.firstSlice = std::clamp(valAttribute(reader, 0), 0.0, 360.0);
        } else if (name == u"overlap") {
            plot.overlap = std::clamp(valAttribute(reader, 0), -100.0, 100.0);
        } else if (name == u"ser" && plot.series.size() < kMaxSeries) {
            // Series beyond kMaxSeries fall through to skipElement and are not kept.
            plot.series.push_back(readSeries(reader, drawing));
            continue;
        } else if (name == u"dLbls") {
            plot.labels = readDataLabels(reader, drawing);
            continue;
        }
        reader.skipElement();
    }
    // Stacked series share one bar slot, so full overlap replaces whatever the file gave.
    if (plot.stacked)
        plot.overlap = 100;
    return plot;
}

// A manual layout's box in fractions of the chart, and whether it is the
// plot's own box without its axes' labels.
std::optional<QRectF> readLayout(drawingml::PartXmlReader &reader, bool *inner = nullptr)
{
    std::optional<QRectF> box;
    while (reader.readNextChild()) {
        if (reader.name() != u"manualLayout") {
            reader.skipElement();
            continue;
        }
        // Every field starts at -1, so a missing x, y, w or h, or a val that does not parse, fails
        // the check below and no box is kept.
        QRectF fractions(-1, -1, -1, -1);
        while (reader.readNextChild()) {
            const QStringView name = reader.name();
            // Values are clamped to -1..1: a w of 1.2 becomes 1, while an x of -0.2 stays and is
            // rejected below.
            const double value = std::clamp(valAttribute(reader, -1), -1.0, 1.0);
            if (name == u"x")
                fractions.moveLeft(value);
            else if (name == u"y")
                fractions.moveTop(value);
            else if (name == u"w")
                fractions.setWidth(value);
            else if (name == u"h")
                fractions.setHeight(value);
            else if (name == u"layoutTarget" && inner)
                *inner = reader.attribute(u"val") == u"inner";
            reader.skipElement();
        }
        // An x of 0.1, y of 0.15, w of 0.8 and h of 0.7 give a box at (0.1, 0.15), 0.8 by 0.7 of
        // the chart. If several manualLayouts are valid, the last wins. The inner flag is set even
        // when the box is not kept.
        if (fractions.left() >= 0 && fractions.top() >= 0 && fractions.width() > 0
            && fractions.height() > 0)
            box = fractions;
    }
    return box;
}

LineProps readLineOf(drawingml::PartXmlReader &reader, DrawingContext &drawing)
{
    LineProps line;
    while (reader.readNextChild()) {
        if (reader.name() == u"spPr")
            line = ShapePropsParser::read(reader, drawing).line;
        else
            reader.skipElement();
    }
    return line;
}

// A numFmt without sourceLinked counts as linked, since isTrue takes an empty value as yes, so its
// code is kept only when sourceLinked is neither empty, "1" nor "true".
ChartAxis readAxis(drawingml::PartXmlReader &reader, DrawingContext &drawing)
{
    ChartAxis axis;
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"delete") {
            axis.shown = !isTrue(reader.attribute(u"val"));
        } else if (name == u"axPos") {
            axis.position = reader.attribute(u"val");
        } else if (name == u"numFmt") {
            // A format linked to the values' own is theirs.
            if (!isTrue(reader.attribute(u"sourceLinked")))
                axis.numberFormat = reader.attribute(u"formatCode").left(kMaxFormatCode);
        } else if (name == u"tickLblPos") {
            axis.tickLabels = reader.attribute(u"val") != u"none";
        } else if (name == u"majorUnit") {
            const double unit = valAttribute(reader, 0);
            // A unit that is zero, negative or unreadable sets nothing.
            if (unit > 0)
                axis.majorUnit = std::min(unit, kMaxValue);
        } else if (name == u"scaling") {
            while (reader.readNextChild()) {
                // Each child of scaling is read for its val and skipped. Min and max are only
                // clamped here, not compared with each other.
                if (reader.name() == u"min")
                    axis.minimum = std::clamp(valAttribute(reader, 0), -kMaxValue, kMaxValue);
                else if (reader.name() == u"max")
                    axis.maximum = std::clamp(valAttribute(reader, 0), -kMaxValue, kMaxValue);
                reader.skipElement();
            }
            continue;
        } else if (name == u"majorGridlines") {
            axis.gridlines = readLineOf(reader, drawing);
            continue;
        } else if (name == u"spPr") {
            axis.line = ShapePropsParser::read(reader, drawing).line;
            continue;
        } else if (name == u"txPr") {
            axis.style = ChartTextParser::readTextProps(reader, drawing);
            continue;
        } else if (name == u"title") {
            axis.title = ChartTextParser::readTitle(reader, drawing);
            continue;
        }
        reader.skipElement();
    }
    return axis;
}

void readPlotArea(drawingml::PartXmlReader &reader, ChartModel &chart, DrawingContext &drawing)
{
    // Value axes are gathered and settled after the loop, since a scatter chart's horizontal axis
    // can only be told from the others once all are read. Only the first catAx or dateAx is kept.
    std::vector<ChartAxis> valueAxes;
    bool scatter = false;
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"layout")
            chart.plotLayout = readLayout(reader, &chart.plotLayoutInner);
        else if (name == u"barChart" || name == u"bar3DChart")
            chart.plots.push_back(readPlot(reader, ChartPlot::Kind::Bars, drawing));
        else if (name == u"lineChart" || name == u"line3DChart")
            chart.plots.push_back(readPlot(reader, ChartPlot::Kind::Lines, drawing));
        // Scatter charts are drawn as lines of their y values, evenly apart.
        else if (name == u"scatterChart") {
            chart.plots.push_back(readPlot(reader, ChartPlot::Kind::Lines, drawing));
            scatter = true;
        } else if (name == u"pieChart" || name == u"pie3DChart")
            chart.plots.push_back(readPlot(reader, ChartPlot::Kind::Pie, drawing));
        else if (name == u"valAx")
            valueAxes.push_back(readAxis(reader, drawing));
        else if ((name == u"catAx" || name == u"dateAx") && !chart.categoryAxis)
            chart.categoryAxis = readAxis(reader, drawing);
        else if (name == u"spPr")
            chart.plotArea = ShapePropsParser::read(reader, drawing);
        else
            reader.skipElement();
    }
    // A scatter chart's x values run along a value axis of their own.
    if (scatter && !chart.categoryAxis) {
        // With one valAx at "b" and one at "l", the bottom one becomes the category axis and is
        // removed, so the left one becomes the value axis. With no horizontal valAx, the chart
        // keeps no category axis.
        const auto across = std::find_if(valueAxes.begin(), valueAxes.end(), [](const auto &axis) {
            return axis.position == u"b" || axis.position == u"t";
        });
        if (across != valueAxes.end()) {
            chart.categoryAxis = *across;
            valueAxes.erase(across);
        }
    }
    if (!valueAxes.empty())
        chart.valueAxis = valueAxes.front();
}

ChartLegend readLegend(drawingml::PartXmlReader &reader, DrawingContext &drawing)
{
    ChartLegend legend;
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"legendPos") {
            // The value is kept as given; without a legendPos the model's "r" stays.
            legend.position = reader.attribute(u"val");
        } else if (name == u"txPr") {
            legend.style = ChartTextParser::readTextProps(reader, drawing);
            continue;
        } else if (name == u"legendEntry" && legend.hidden.size() < kMaxPoints) {
            const auto [index, deleted] = readDeletion(reader);
            if (deleted && index < kMaxPoints)
                legend.hidden.push_back(index);
            continue;
        }
        reader.skipElement();
    }
    return legend;
}

// The chart's style, 1 to 48; a newer program numbers the same from 101.
int styleOf(drawingml::PartXmlReader &reader)
{
    constexpr int kNewerStyles = 100, kStyles = 48;
    // A missing or unreadable val gives 2. A number over 100 loses 100, then all are clamped to
    // 1..48: 102 gives 2, 60 gives 48, 0 gives 1.
    int style = int(std::clamp(valAttribute(reader, 2), 1.0, double(kNewerStyles + kStyles)));
    if (style > kNewerStyles)
        style -= kNewerStyles;
    reader.skipElement();
    return std::clamp(style, 1, kStyles);
}

} // namespace

ChartModel ChartPartParser::read(drawingml::PartXmlReader &reader, DrawingContext &drawing)
{
    ChartModel chart;
    while (reader.readNextChild()) {
        if (reader.name() == u"spPr") {
            chart.space = ShapePropsParser::read(reader, drawing);
            continue;
        }
        if (reader.name() == u"txPr") {
            chart.text = ChartTextParser::readTextProps(reader, drawing);
            continue;
        }
        if (reader.name() == u"style") {
            chart.style = styleOf(reader);
            continue;
        }
        // A newer program's style (c14:style) stands beside the plain one.
        if (reader.isMarkupCompatibility(u"AlternateContent")) {
            // Whichever style element comes later, the plain one or one inside AlternateContent,
            // sets the style.
            AlternateContentParser::read(reader, [&] {
                while (reader.readNextChild()) {
                    if (reader.name() == u"style")
                        chart.style = styleOf(reader);
                    else
                        reader.skipElement();
                }
            });
            continue;
        }
        if (reader.name() != u"chart") {
            reader.skipElement();
            continue;
        }
        // Reset for each chart element and applied after all its children, so its place among them
        // does not matter.
        bool titleDeleted = false;
        while (reader.readNextChild()) {
            const QStringView name = reader.name();
            if (name == u"title") {
                chart.title = ChartTextParser::readTitle(reader, drawing);
                continue;
            } else if (name == u"autoTitleDeleted") {
                titleDeleted = isTrue(reader.attribute(u"val"));
            } else if (name == u"plotArea") {
                readPlotArea(reader, chart, drawing);
                continue;
            } else if (name == u"legend") {
                chart.legend = readLegend(reader, drawing);
                continue;
            }
            reader.skipElement();
        }
        // A chart of one series is titled with its name unless told not to.
        std::size_t series = 0;
        for (const ChartPlot &plot : chart.plots)
            series += plot.series.size();
        // Counts the series of all plots read so far, each plot capped at kMaxSeries. A chart of
        // one series with no title and no deletion gets an empty ChartTitle, the automatic one. A
        // deletion drops only a title without its own text, so a written title stays.
        if (!chart.title && series == 1 && !titleDeleted)
            chart.title = ChartTitle{};
        if (titleDeleted && chart.title && chart.title->paragraphs.empty())
            chart.title.reset();
    }
    // The chart's words are in the theme's body font and text colour unless
    // it says otherwise.
    deck::CharProps defaults;
    // Built after the whole part is read, so a txPr anywhere among the top-level children is
    // already in chart.text when these defaults meet it.
    defaults.font = drawing.theme.minorLatin;
    if (!drawing.theme.minorEastAsian.isEmpty())
        defaults.eastAsianFont = drawing.theme.minorEastAsian;
    DrawingColour text;
    // A tx1 that schemeColourOf does not know falls back to scheme index 0; the character
    // properties take the reference that use() gives.
    text.scheme = schemeColourOf(u"tx1").value_or(0);
    defaults.colour = drawing.colours.use(text).ref;
    inheritCharacter(chart.text.character, defaults);
    return chart;
}

} // namespace calvenne::pptx
