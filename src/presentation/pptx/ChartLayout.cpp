#include "ChartLayout.h"

#include "ChartValues.h"
#include "ColourTable.h"
#include "DrawingColour.h"
#include "ThemeColours.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace calvenne {

namespace {

// Enough for any chart a person reads; more are not drawn.
constexpr std::size_t kMaxShapes = 8192;

// Series without colours of their own take the theme's accents in turn.
constexpr int kAccents = 6;
// Lines of line charts are this wide unless they say (EMU, 2.25 pt).
constexpr double kSeriesLineWidth = 28575;
// Gridlines that do not say are light grey.
constexpr quint32 kGridlineColour = 0xD9D9D9;

// Where the plot area stands when the chart does not say: room left for
// the title above, the axes' labels and the legend where it goes.
QRectF plotBox(const ChartModel &chart, const QSizeF &size)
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

ShapeModel rectangle(const QRectF &box)
{
    ShapeModel shape;
    shape.kind = ShapeModel::Kind::AutoShape;
    shape.anchor = box;
    return shape;
}

ColourRef accent(int series, ColourTable &colours)
{
    DrawingColour colour;
    colour.scheme =
        schemeColourOf(QStringLiteral("accent%1").arg(series % kAccents + 1)).value_or(0);
    return colours.use(colour).ref;
}

void addBars(const ChartPlot &plot, const PlotValues &values, const QRectF &box,
             const ChartScale &scale, ColourTable &colours, std::vector<ShapeModel> &shapes)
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
            fill.colour = accent(int(s), colours);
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

void addLines(const ChartPlot &plot, const PlotValues &values, const QRectF &box,
              const ChartScale &scale, ColourTable &colours, std::vector<ShapeModel> &shapes)
{
    const std::size_t points = values.points();
    const double category = box.width() / double(points);
    for (std::size_t s = 0; s < plot.series.size(); ++s) {
        LineProps props = plot.series[s].props.line;
        LineProps defaults;
        defaults.visible = true;
        defaults.width = kSeriesLineWidth;
        defaults.colour = accent(int(s), colours);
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
void addPie(const ChartPlot &plot, const QRectF &box, ColourTable &colours,
            std::vector<ShapeModel> &shapes)
{
    if (plot.series.empty())
        return;
    const ChartSeries &series = plot.series.front();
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
        slice.fill.colour = accent(int(p), colours);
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

} // namespace

std::vector<ShapeModel> layOutChart(const ChartModel &chart, const QSizeF &size,
                                    ColourTable &colours)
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
    for (const ChartPlot &plot : chart.plots) {
        if (plot.kind == ChartPlot::Kind::Pie) {
            addPie(plot, box, colours, shapes);
            continue;
        }
        const PlotValues values(plot);
        values.range(smallest, largest);
        points = std::max(points, values.points());
    }
    if (points == 0)
        return shapes;
    const ChartScale scale = chartScaleFor(smallest, largest);
    const bool horizontal = !chart.plots.empty() && chart.plots.front().horizontal
                            && chart.plots.front().kind == ChartPlot::Kind::Bars;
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
    for (const ChartPlot &plot : chart.plots) {
        const PlotValues values(plot);
        if (values.points() == 0 || plot.kind == ChartPlot::Kind::Pie)
            continue;
        if (plot.kind == ChartPlot::Kind::Bars)
            addBars(plot, values, box, scale, colours, shapes);
        else
            addLines(plot, values, box, scale, colours, shapes);
    }
    if (shapes.size() > kMaxShapes)
        shapes.resize(kMaxShapes);
    return shapes;
}

} // namespace calvenne
