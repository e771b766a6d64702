#include "ChartShapes.h"

#include "AutomationError.h"
#include "ColourTable.h"
#include "DeckBuilder.h"
#include "DrawingColour.h"
#include "DrawingContext.h"
#include "LineParser.h"
#include "PackageParts.h"
#include "PartXmlReader.h"
#include "ShapePropsParser.h"
#include "ShapeTreeParser.h"
#include "ThemeColours.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace calvenne {

namespace {

// Enough for any chart a person reads; more are not drawn.
constexpr std::size_t kMaxSeries = 64;
constexpr std::size_t kMaxPoints = 1000;
constexpr std::size_t kMaxShapes = 8192;
// Values are kept within this size, so that sums and scales stay finite.
constexpr double kMaxValue = 1e12;

// Series without colours of their own take the theme's accents in turn.
constexpr int kAccents = 6;
// Lines of line charts are this wide unless they say (EMU, 2.25 pt).
constexpr double kSeriesLineWidth = 28575;
// Gridlines that do not say are light grey.
constexpr quint32 kGridlineColour = 0xD9D9D9;

struct Series {
    ShapeProps props;
    std::vector<std::optional<double>> values;                  // by point index
    std::vector<std::pair<std::size_t, ShapeProps>> pointProps; // points' own (c:dPt)
};

struct Plot {
    enum class Kind { Bars, Lines, Pie };
    Kind kind = Kind::Bars;
    bool horizontal = false; // bars that run left to right
    bool stacked = false;
    bool percent = false;  // stacked to a hundred percent
    double gapWidth = 150; // percent of a bar's width between categories
    double overlap = 0;    // percent of a bar's width shared by neighbours
    double firstSlice = 0; // a pie's first slice's start, degrees clockwise from the top
    std::vector<Series> series;
};

struct Chart {
    std::optional<ShapeProps> space;
    std::optional<ShapeProps> plotArea;
    std::optional<QRectF> plotLayout; // fractions of the chart's size
    bool title = false;
    QString legendPosition; // empty: no legend
    std::vector<Plot> plots;
    std::optional<LineProps> gridlines;
};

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

Series readSeries(PartXmlReader &reader, DrawingContext &drawing)
{
    Series series;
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

Plot readPlot(PartXmlReader &reader, Plot::Kind kind, DrawingContext &drawing)
{
    Plot plot;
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

void readValueAxis(PartXmlReader &reader, Chart &chart, DrawingContext &drawing)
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

void readPlotArea(PartXmlReader &reader, Chart &chart, DrawingContext &drawing)
{
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"layout")
            chart.plotLayout = readLayout(reader);
        else if (name == u"barChart" || name == u"bar3DChart")
            chart.plots.push_back(readPlot(reader, Plot::Kind::Bars, drawing));
        else if (name == u"lineChart" || name == u"line3DChart")
            chart.plots.push_back(readPlot(reader, Plot::Kind::Lines, drawing));
        // Scatter charts are drawn as lines of their y values, evenly apart.
        else if (name == u"scatterChart")
            chart.plots.push_back(readPlot(reader, Plot::Kind::Lines, drawing));
        else if (name == u"pieChart" || name == u"pie3DChart")
            chart.plots.push_back(readPlot(reader, Plot::Kind::Pie, drawing));
        else if (name == u"valAx")
            readValueAxis(reader, chart, drawing);
        else if (name == u"spPr")
            chart.plotArea = ShapePropsParser::read(reader, drawing);
        else
            reader.skipElement();
    }
}

Chart readChart(PartXmlReader &reader, DrawingContext &drawing)
{
    Chart chart;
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
        for (const Plot &plot : chart.plots)
            series += plot.series.size();
        chart.title = (chart.title || series == 1) && !titleDeleted;
    }
    return chart;
}

// Where the plot area stands when the chart does not say: room left for
// the title above, the axes' labels and the legend where it goes.
QRectF plotBox(const Chart &chart, const QSizeF &size)
{
    QRectF fractions = chart.plotLayout.value_or(QRectF());
    if (!chart.plotLayout) {
        double left = 0.07, top = chart.title ? 0.13 : 0.05, right = 0.98, bottom = 0.93;
        if (chart.legendPosition == u"b")
            bottom = 0.88;
        else if (chart.legendPosition == u"t")
            top += 0.06;
        else if (chart.legendPosition == u"r")
            right = 0.78;
        else if (chart.legendPosition == u"l")
            left = 0.2;
        fractions = QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    return QRectF(fractions.left() * size.width(), fractions.top() * size.height(),
                  fractions.width() * size.width(), fractions.height() * size.height());
}

// A round step for the value axis and the range it spans, from zero or
// below to a little above the largest value.
struct Scale {
    double low = 0, high = 1, step = 1;
};

Scale scaleFor(double smallest, double largest)
{
    smallest = std::min(0.0, smallest);
    largest = std::max(0.0, largest);
    if (largest - smallest <= 0)
        largest = smallest + 1;
    const double span = (largest - smallest) * 1.05;
    const double rough = span / 10;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= rough)
            break;
    }
    Scale scale;
    scale.step = step;
    scale.low = smallest < 0 ? std::floor(smallest * 1.05 / step) * step : 0;
    scale.high = largest > 0 ? std::ceil(largest * 1.05 / step) * step : 0;
    if (scale.high <= scale.low)
        scale.high = scale.low + step;
    return scale;
}

ShapeModel rectangle(const QRectF &box)
{
    ShapeModel shape;
    shape.kind = ShapeModel::Kind::AutoShape;
    shape.anchor = box;
    return shape;
}

ColourRef accent(int series, DrawingContext &drawing)
{
    DrawingColour colour;
    colour.scheme =
        schemeColourOf(QStringLiteral("accent%1").arg(series % kAccents + 1)).value_or(0);
    return drawing.colours.use(colour).ref;
}

// The value of a series at a point, stacked on those before it; as a share
// of the point's total for charts stacked to a hundred percent.
class PlotValues {
public:
    explicit PlotValues(const Plot &plot) : m_plot(plot)
    {
        for (const Series &series : plot.series)
            m_points = std::max(m_points, series.values.size());
        m_totals.assign(m_points, 0);
        for (const Series &series : plot.series) {
            for (std::size_t p = 0; p < series.values.size(); ++p)
                m_totals[p] += std::abs(series.values[p].value_or(0));
        }
    }

    std::size_t points() const { return m_points; }

    double value(std::size_t series, std::size_t point) const
    {
        const auto &values = m_plot.series[series].values;
        const double value = point < values.size() ? values[point].value_or(0) : 0;
        if (!m_plot.percent)
            return value;
        const double total = m_totals[point];
        return total != 0 ? value / total * 100 : 0;
    }

    // Where the series' piece starts: zero, or the top of those below it.
    double base(std::size_t series, std::size_t point) const
    {
        double sum = 0;
        if (m_plot.stacked) {
            for (std::size_t i = 0; i < series; ++i)
                sum += value(i, point);
        }
        return sum;
    }

    void range(double &smallest, double &largest) const
    {
        for (std::size_t s = 0; s < m_plot.series.size(); ++s) {
            for (std::size_t p = 0; p < m_points; ++p) {
                const double from = base(s, p), to = from + value(s, p);
                smallest = std::min({smallest, from, to});
                largest = std::max({largest, from, to});
            }
        }
    }

private:
    const Plot &m_plot;
    std::size_t m_points = 0;
    std::vector<double> m_totals; // of the values' sizes at each point
};

void addBars(const Plot &plot, const PlotValues &values, const QRectF &box, const Scale &scale,
             DrawingContext &drawing, std::vector<ShapeModel> &shapes)
{
    const std::size_t points = values.points();
    const double count = plot.stacked ? 1 : double(plot.series.size());
    const double overlap = plot.overlap / 100;
    // Each category holds its bars and a gap, in widths of one bar.
    const double category = (plot.horizontal ? box.height() : box.width()) / double(points);
    const double bar = category / (count - (count - 1) * overlap + plot.gapWidth / 100);
    const auto along = [&](double value) {
        const double share = (value - scale.low) / (scale.high - scale.low);
        return plot.horizontal ? box.left() + share * box.width()
                               : box.bottom() - share * box.height();
    };
    for (std::size_t s = 0; s < plot.series.size(); ++s) {
        Fill fill = plot.series[s].props.fill.value_or(Fill{});
        if (!plot.series[s].props.fill) {
            fill.type = Fill::Type::Solid;
            fill.colour = accent(int(s), drawing);
        }
        const Line line = plot.series[s].props.line.line();
        const double offset = plot.stacked ? 0 : double(s) * bar * (1 - overlap);
        for (std::size_t p = 0; p < points; ++p) {
            const double start = double(p) * category + bar * plot.gapWidth / 200 + offset;
            const double from = along(values.base(s, p));
            const double to = along(values.base(s, p) + values.value(s, p));
            // Horizontal bars list the first category at the bottom.
            const QRectF piece = plot.horizontal ? QRectF(QPointF(from, box.bottom() - start - bar),
                                                          QPointF(to, box.bottom() - start))
                                                 : QRectF(QPointF(box.left() + start, from),
                                                          QPointF(box.left() + start + bar, to));
            ShapeModel shape = rectangle(piece.normalized());
            shape.fill = fill;
            shape.line = line;
            shapes.push_back(std::move(shape));
        }
    }
}

void addLines(const Plot &plot, const PlotValues &values, const QRectF &box, const Scale &scale,
              DrawingContext &drawing, std::vector<ShapeModel> &shapes)
{
    const std::size_t points = values.points();
    const double category = box.width() / double(points);
    for (std::size_t s = 0; s < plot.series.size(); ++s) {
        LineProps props = plot.series[s].props.line;
        LineProps defaults;
        defaults.visible = true;
        defaults.width = kSeriesLineWidth;
        defaults.colour = accent(int(s), drawing);
        props.inheritFrom(defaults);
        const Line line = props.line();
        const auto &own = plot.series[s].values;
        std::optional<QPointF> last;
        for (std::size_t p = 0; p < points; ++p) {
            // A blank point leaves a gap.
            if (!plot.stacked && (p >= own.size() || !own[p])) {
                last.reset();
                continue;
            }
            const double value = values.base(s, p) + values.value(s, p);
            const double share = (value - scale.low) / (scale.high - scale.low);
            const QPointF here(box.left() + (double(p) + 0.5) * category,
                               box.bottom() - share * box.height());
            if (last && line.visible)
                shapes.push_back(straightLine(*last, here, line));
            last = here;
        }
    }
}

// The first series of a pie, a slice a point, clockwise from the first
// slice's angle, each point in its own colour or the theme's next accent.
void addPie(const Plot &plot, const QRectF &box, DrawingContext &drawing,
            std::vector<ShapeModel> &shapes)
{
    if (plot.series.empty())
        return;
    const Series &series = plot.series.front();
    double total = 0;
    for (const auto &value : series.values)
        total += std::abs(value.value_or(0));
    if (total <= 0)
        return;
    const double side = std::min(box.width(), box.height());
    const QRectF circle(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    // Preset angles count clockwise from three o'clock, in 60000ths of a degree.
    constexpr double kTop = 270;
    double start = kTop + plot.firstSlice;
    const Line line = series.props.line.line();
    for (std::size_t p = 0; p < series.values.size(); ++p) {
        const double sweep = std::abs(series.values[p].value_or(0)) / total * 360;
        if (sweep <= 0)
            continue;
        ShapeModel slice = rectangle(circle);
        slice.geometry.preset = QStringLiteral("pie");
        const auto angle = [](double degrees) {
            return QStringLiteral("val %1").arg(qint64(std::fmod(degrees, 360.0) * 60000));
        };
        slice.geometry.presetAdjust = {{QStringLiteral("adj1"), angle(start)},
                                       {QStringLiteral("adj2"), angle(start + sweep)}};
        slice.fill.type = Fill::Type::Solid;
        slice.fill.colour = accent(int(p), drawing);
        if (series.props.fill)
            slice.fill = *series.props.fill;
        slice.line = line;
        for (const auto &[index, props] : series.pointProps) {
            if (index != p)
                continue;
            slice.fill = props.fill.value_or(slice.fill);
            LineProps own = props.line;
            own.inheritFrom(series.props.line);
            slice.line = own.line();
        }
        // A whole circle is one slice with no edge to show.
        if (sweep >= 360)
            slice.geometry.preset = QStringLiteral("ellipse");
        shapes.push_back(std::move(slice));
        start += sweep;
    }
}

std::vector<ShapeModel> shapesOf(const Chart &chart, const QSizeF &size, DrawingContext &drawing)
{
    std::vector<ShapeModel> shapes;
    const auto framed = [&](const ShapeProps &props, const QRectF &box) {
        ShapeModel shape = rectangle(box);
        shape.fill = props.fill.value_or(Fill{});
        shape.line = props.line.line();
        shapes.push_back(std::move(shape));
    };
    if (chart.space)
        framed(*chart.space, QRectF(QPointF(0, 0), size));
    const QRectF box = plotBox(chart, size);
    if (chart.plotArea)
        framed(*chart.plotArea, box);

    double smallest = 0, largest = 0;
    std::size_t points = 0;
    for (const Plot &plot : chart.plots) {
        if (plot.kind == Plot::Kind::Pie) {
            addPie(plot, box, drawing, shapes);
            continue;
        }
        const PlotValues values(plot);
        values.range(smallest, largest);
        points = std::max(points, values.points());
    }
    if (points == 0)
        return shapes;
    const Scale scale = scaleFor(smallest, largest);
    const bool horizontal = !chart.plots.empty() && chart.plots.front().horizontal
                            && chart.plots.front().kind == Plot::Kind::Bars;
    if (chart.gridlines) {
        LineProps props = *chart.gridlines;
        LineProps defaults;
        defaults.visible = true;
        defaults.colour = ColourRef::fromRgb(kGridlineColour);
        props.inheritFrom(defaults);
        const Line line = props.line();
        const int steps = int(std::lround((scale.high - scale.low) / scale.step));
        for (int i = 0; i <= steps && line.visible; ++i) {
            const double share = double(i) / steps;
            const double x = box.left() + share * box.width();
            const double y = box.bottom() - share * box.height();
            shapes.push_back(
                horizontal ? straightLine(QPointF(x, box.top()), QPointF(x, box.bottom()), line)
                           : straightLine(QPointF(box.left(), y), QPointF(box.right(), y), line));
        }
    }
    for (const Plot &plot : chart.plots) {
        const PlotValues values(plot);
        if (values.points() == 0 || plot.kind == Plot::Kind::Pie)
            continue;
        if (plot.kind == Plot::Kind::Bars)
            addBars(plot, values, box, scale, drawing, shapes);
        else
            addLines(plot, values, box, scale, drawing, shapes);
    }
    if (shapes.size() > kMaxShapes)
        shapes.resize(kMaxShapes);
    return shapes;
}

} // namespace

std::vector<ShapeModel> ChartShapes::shapes(const Relationships &sheetRelationships,
                                            const QString &chartId, const QSizeF &size,
                                            const ShapeTreeContext &sheet)
{
    const Relationship *target = sheetRelationships.byId(chartId);
    if (!target || target->targetPart.isEmpty() || !size.isValid())
        return {};
    std::vector<ShapeModel> shapes;
    try {
        const std::optional<QByteArray> xml = m_parts.package().readPart(target->targetPart);
        if (!xml)
            return {};
        DrawingContext drawing(sheet.drawing.colours, sheet.drawing.theme,
                               m_parts.picturesOf(m_parts.relationshipsOf(target->targetPart)));
        PartXmlReader reader(*xml, target->targetPart);
        reader.readRootElement();
        shapes = shapesOf(readChart(reader, drawing), size, drawing);
    } catch (const AutomationError &) {
        return {};
    }
    for (std::size_t i = 0; i < shapes.size(); ++i)
        sheet.builder.countShape();
    return shapes;
}

} // namespace calvenne
