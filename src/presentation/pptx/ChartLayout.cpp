#include "ChartLayout.h"

#include "ChartAxes.h"
#include "ChartCanvas.h"
#include "ChartDataLabels.h"
#include "ChartLegend.h"
#include "ChartSeriesLook.h"
#include "ChartValues.h"
#include "ColourTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace calvenne::pptx {

namespace {

// Enough for any chart a person reads; more are not drawn.
constexpr std::size_t kMaxShapes = 8192;

// Room around the chart's contents, as a share of its smaller side.
constexpr double kPadding = 0.03;
// Room between the title and what is below it, in lines of the title.
constexpr double kTitleGap = 0.6;
constexpr double kTitleScale = 1.2;
// A pie whose labels stand outside it leaves this many lines of them around it.
constexpr double kOutsideLabelLines = 1.5;

// Where the plot area stands when the chart says: its own box, the axes'
// labels inside it or not.
std::optional<QRectF> manualPlotBox(const ChartModel &chart, const QSizeF &size)
{
    if (!chart.plotLayout)
        return std::nullopt;
    const QRectF &fractions = *chart.plotLayout;
    return QRectF(fractions.left() * size.width(), fractions.top() * size.height(),
                  fractions.width() * size.width(), fractions.height() * size.height());
}

// The chart's title at the top of `area`; gives where the rest begins.
double addTitle(ChartCanvas &canvas, const QRectF &area)
{
    const ChartModel &chart = canvas.chart;
    // An automatic title names the chart's only series.
    QString automatic = QStringLiteral("Chart Title");
    if (seriesCount(chart) == 1) {
        for (const ChartPlot &plot : chart.plots) {
            if (!plot.series.empty() && !plot.series.front().name.isEmpty())
                automatic = plot.series.front().name;
        }
    }
    // A title is a fifth larger than the chart's text where it does not
    // say, 18 points where neither does.
    ChartTextStyle style = chart.title->style;
    if (!style.character.size && chart.text.character.size)
        style.character.size = *chart.text.character.size * kTitleScale;
    const deck::CharProps props = canvas.text.style(style, 18, true);
    const auto paragraphs = titleParagraphs(*chart.title, props, automatic);
    const double line = lineHeight(props);
    const double height = line * double(paragraphs.size());
    canvas.words.push_back(canvas.text.box(QRectF(area.left(), area.top(), area.width(), height),
                                           paragraphs, deck::ParagraphProps::Align::Centre,
                                           deck::TextBody::Anchor::Top));
    return area.top() + height + kTitleGap * line;
}

std::vector<QString> categoriesOf(const ChartModel &chart, std::size_t points)
{
    std::vector<QString> categories;
    for (const ChartPlot &plot : chart.plots) {
        for (const ChartSeries &series : plot.series) {
            if (plot.kind != ChartPlot::Kind::Pie && categories.empty())
                categories = series.categories;
        }
    }
    categories.resize(points);
    for (std::size_t p = 0; p < points; ++p) {
        if (categories[p].isEmpty())
            categories[p] = QString::number(p + 1);
    }
    return categories;
}

ChartScale scaleOf(const ChartModel &chart, double smallest, double largest)
{
    // Charts stacked to a hundred percent run to a hundred by tens; their
    // axis keeps its scale in shares of one.
    const bool percent = std::any_of(chart.plots.begin(), chart.plots.end(),
                                     [](const ChartPlot &plot) { return plot.percent; });
    ChartScale scale = chartScaleFor(smallest, largest);
    if (percent) {
        constexpr double kWhole = 100, kTenth = 10;
        scale = {smallest < 0 ? -kWhole : 0, largest > 0 ? kWhole : 0, kTenth};
        if (scale.high <= scale.low)
            scale.high = kWhole;
    }
    if (!chart.valueAxis)
        return scale;
    const double unit = percent ? 100 : 1;
    const ChartAxis &axis = *chart.valueAxis;
    if (axis.minimum)
        scale.low = *axis.minimum * unit;
    if (axis.maximum)
        scale.high = *axis.maximum * unit;
    if (axis.majorUnit)
        scale.step = *axis.majorUnit * unit;
    // Steps that do not fit or would be too many: the usual ones for the range.
    constexpr double kMostSteps = 100;
    if (!(scale.high > scale.low) || !(scale.step > 0)
        || (scale.high - scale.low) / scale.step > kMostSteps) {
        const ChartScale usual = chartScaleFor(scale.low, scale.high);
        scale.step = usual.step;
        if (!(scale.high > scale.low))
            scale = usual;
    }
    // Whole steps from the low end.
    scale.high = scale.low + std::ceil((scale.high - scale.low) / scale.step - 1e-9) * scale.step;
    return scale;
}

// `palette` gives the series of the plot their colours from `first` on.
void addBars(ChartCanvas &canvas, const ChartPlot &plot, const PlotValues &values,
             const QRectF &box, const ChartScale &scale, const ChartPalette &palette,
             std::size_t first)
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
        const ChartSeries &series = plot.series[s];
        const deck::Fill fill = seriesFill(series, palette.colour(first + s));
        const deck::Line line = series.props.line.line();
        const ChartDataLabels *labels = dataLabelsOf(plot, series);
        const double offset = plot.stacked ? 0 : double(s) * bar * (1 - overlap);
        for (std::size_t p = 0; p < points; ++p) {
            const double start = double(p) * category + bar * plot.gapWidth / 200 + offset;
            const double value = values.value(s, p);
            const double from = along(values.base(s, p));
            const double to = along(values.base(s, p) + value);
            // Horizontal bars list the first category at the bottom.
            const QRectF piece = plot.horizontal ? QRectF(QPointF(from, box.bottom() - start - bar),
                                                          QPointF(to, box.bottom() - start))
                                                 : QRectF(QPointF(box.left() + start, from),
                                                          QPointF(box.left() + start + bar, to));
            deck::ShapeModel shape = chartRectangle(piece.normalized());
            shape.fill = fill;
            shape.line = line;
            canvas.shapes.push_back(std::move(shape));
            if (!labels)
                continue;
            // Stacked bars are labelled in their middle, others past their
            // end, unless the labels say.
            const QString &position =
                labels->position.isEmpty()
                    ? (plot.stacked ? QStringLiteral("ctr") : QStringLiteral("outEnd"))
                    : labels->position;
            const bool forwards = value >= 0; // the bar grows up or to the right
            const double inset = 0.6 * lineHeight(canvas.text.style(labels->style, 10));
            QPointF at = piece.normalized().center();
            LabelSide side = LabelSide::Centre;
            // A point of the bar's middle line, `by` from `edge` up or to the right.
            const auto along = [&](double edge, double by) {
                return plot.horizontal ? QPointF(edge + by, at.y()) : QPointF(at.x(), edge - by);
            };
            if (position == u"outEnd") {
                at = along(to, 0);
                side = plot.horizontal ? (forwards ? LabelSide::Right : LabelSide::Left)
                                       : (forwards ? LabelSide::Above : LabelSide::Below);
            } else if (position == u"inEnd") {
                at = along(to, forwards ? -inset : inset);
            } else if (position == u"inBase") {
                at = along(from, forwards ? inset : -inset);
            }
            addDataLabel(canvas, *labels, dataLabelText(*labels, series, s, p, std::nullopt), p, at,
                         side);
        }
    }
}

void addLines(ChartCanvas &canvas, const ChartPlot &plot, const PlotValues &values,
              const QRectF &box, const ChartScale &scale, const ChartPalette &palette,
              std::size_t first)
{
    const std::size_t points = values.points();
    const double category = box.width() / double(points);
    for (std::size_t s = 0; s < plot.series.size(); ++s) {
        const ChartSeries &series = plot.series[s];
        const deck::Line line = seriesLine(series, palette.colour(first + s));
        const ChartDataLabels *labels = dataLabelsOf(plot, series);
        const auto &own = series.values;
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
                canvas.shapes.push_back(straightLine(*last, here, line));
            last = here;
            if (!labels)
                continue;
            const QString &position = labels->position;
            const LabelSide side = position == u"t"     ? LabelSide::Above
                                   : position == u"b"   ? LabelSide::Below
                                   : position == u"l"   ? LabelSide::Left
                                   : position == u"ctr" ? LabelSide::Centre
                                                        : LabelSide::Right;
            addDataLabel(canvas, *labels, dataLabelText(*labels, series, s, p, std::nullopt), p,
                         here, side);
        }
    }
}

// The first series of a pie, a slice a point, clockwise from the first
// slice's angle, each point in its own colour or the theme's next accent.
void addPie(ChartCanvas &canvas, const ChartPlot &plot, const QRectF &circle)
{
    if (plot.series.empty())
        return;
    const ChartSeries &series = plot.series.front();
    double total = 0;
    for (const auto &value : series.values)
        total += std::abs(value.value_or(0));
    if (total <= 0)
        return;
    const ChartDataLabels *labels = dataLabelsOf(plot, series);
    const ChartPalette palette(canvas.chart.style, series.values.size(), canvas.colours);
    // Preset angles count clockwise from three o'clock, in 60000ths of a degree.
    constexpr double kTop = 270;
    double start = kTop + plot.firstSlice;
    for (std::size_t p = 0; p < series.values.size(); ++p) {
        const double size = std::abs(series.values[p].value_or(0));
        const double sweep = size / total * 360;
        if (sweep <= 0)
            continue;
        deck::ShapeModel slice = chartRectangle(circle);
        slice.geometry.preset = QStringLiteral("pie");
        const auto angle = [](double degrees) {
            return QStringLiteral("val %1").arg(qint64(std::fmod(degrees, 360.0) * 60000));
        };
        slice.geometry.presetAdjust = {{QStringLiteral("adj1"), angle(start)},
                                       {QStringLiteral("adj2"), angle(start + sweep)}};
        slice.fill = sliceFill(series, p, palette.colour(p));
        slice.line = sliceLine(series, p);
        // A whole circle is one slice with no edge to show.
        if (sweep >= 360)
            slice.geometry.preset = QStringLiteral("ellipse");
        canvas.shapes.push_back(std::move(slice));
        if (labels) {
            // Labels stand inside their slice, two thirds out, or past its rim.
            const double middle = (start + sweep / 2) * std::numbers::pi / 180;
            const bool outside = labels->position == u"outEnd";
            const double radius = circle.width() / 2;
            const double reach =
                outside ? radius + 0.8 * lineHeight(canvas.text.style(labels->style, 10))
                        : radius * (labels->position == u"inEnd" ? 0.8 : 0.65);
            const QPointF at(circle.center().x() + reach * std::cos(middle),
                             circle.center().y() + reach * std::sin(middle));
            addDataLabel(canvas, *labels, dataLabelText(*labels, series, 0, p, size / total), p, at,
                         LabelSide::Centre);
        }
        start += sweep;
    }
}

bool labelsOutside(const ChartPlot &plot)
{
    for (const ChartSeries &series : plot.series) {
        const ChartDataLabels *labels = dataLabelsOf(plot, series);
        if (labels && labels->position == u"outEnd")
            return true;
    }
    return false;
}

} // namespace

std::size_t seriesCount(const ChartModel &chart)
{
    std::size_t count = 0;
    for (const ChartPlot &plot : chart.plots)
        count += plot.series.size();
    return count;
}

deck::ShapeModel chartRectangle(const QRectF &box)
{
    deck::ShapeModel shape;
    shape.kind = deck::ShapeModel::Kind::AutoShape;
    shape.anchor = box;
    return shape;
}

std::vector<deck::ShapeModel> layOutChart(const ChartModel &chart, const QSizeF &size,
                                          ColourTable &colours)
{
    const ChartText text(chart.text);
    ChartCanvas canvas{chart, text, colours, {}, {}};
    const auto framed = [&](const ShapeProps &props, const QRectF &box) {
        deck::ShapeModel shape = chartRectangle(box);
        shape.fill = props.fill.value_or(deck::Fill{});
        shape.line = props.line.line();
        canvas.shapes.push_back(std::move(shape));
    };
    if (chart.space)
        framed(*chart.space, QRectF(QPointF(0, 0), size));

    const double padding = kPadding * std::min(size.width(), size.height());
    const QRectF whole(padding, padding, size.width() - 2 * padding, size.height() - 2 * padding);
    QRectF area = whole;
    // A chart of a kind not drawn shows no words either.
    if (chart.title && !chart.plots.empty())
        area.setTop(addTitle(canvas, area));
    if (chart.legend && !chart.plots.empty())
        area = addLegend(canvas, area, whole);
    const std::optional<QRectF> manual = manualPlotBox(chart, size);
    const QRectF outer = manual.value_or(area);

    double smallest = 0, largest = 0;
    std::size_t points = 0;
    for (const ChartPlot &plot : chart.plots) {
        if (plot.kind == ChartPlot::Kind::Pie) {
            if (chart.plotArea)
                framed(*chart.plotArea, outer);
            // Labels outside the pie need room around it.
            const double margin =
                labelsOutside(plot) && !chart.plotLayoutInner
                    ? kOutsideLabelLines * lineHeight(text.style(ChartTextStyle{}, 10))
                    : 0;
            const QRectF box = outer.adjusted(margin, margin, -margin, -margin);
            const double side = std::max(0.0, std::min(box.width(), box.height()));
            addPie(canvas, plot,
                   QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side));
            continue;
        }
        const PlotValues values(plot);
        values.range(smallest, largest);
        points = std::max(points, values.points());
    }
    if (points > 0) {
        const ChartScale scale = scaleOf(chart, smallest, largest);
        const bool horizontal = !chart.plots.empty() && chart.plots.front().horizontal
                                && chart.plots.front().kind == ChartPlot::Kind::Bars;
        const ChartAxes axes(canvas, scale, categoriesOf(chart, points), horizontal);
        QRectF box = outer;
        if (!(manual && chart.plotLayoutInner))
            box = outer.marginsRemoved(axes.room(outer));
        if (chart.plotArea)
            framed(*chart.plotArea, box);
        axes.addGridlines(canvas, box);
        const ChartPalette palette(chart.style, seriesCount(chart), colours);
        std::size_t first = 0;
        for (const ChartPlot &plot : chart.plots) {
            const PlotValues values(plot);
            if (values.points() > 0 && plot.kind == ChartPlot::Kind::Bars)
                addBars(canvas, plot, values, box, scale, palette, first);
            else if (values.points() > 0 && plot.kind == ChartPlot::Kind::Lines)
                addLines(canvas, plot, values, box, scale, palette, first);
            first += plot.series.size();
        }
        axes.addAxes(canvas, box);
    }

    std::vector<deck::ShapeModel> shapes = std::move(canvas.shapes);
    for (deck::ShapeModel &word : canvas.words)
        shapes.push_back(std::move(word));
    if (shapes.size() > kMaxShapes)
        shapes.resize(kMaxShapes);
    return shapes;
}

} // namespace calvenne::pptx
