#include "ChartLegend.h"

#include "ChartSeriesLook.h"

#include <algorithm>

namespace calvenne::pptx {

namespace {

// In ems of the legend's text: a key's side, the room between a key and
// its text, and between entries in a row.
constexpr double kKeySide = 0.6;
constexpr double kKeyGap = 0.3;
constexpr double kEntryGap = 1.0;
// Entries are given more room than their text is guessed to take: a face
// wider than the guess does not run into the next entry.
constexpr double kWidthSlack = 1.15;
// Room between the legend and the plot: in lines above or below it, in
// ems beside it.
constexpr double kPlotGap = 0.8;
constexpr double kSideGap = 1.5;

struct Entry {
    QString text;
    deck::Fill fill;
    deck::Line line;
    bool lineKey = false; // a line chart's series: a stroke, not a box
};

std::vector<Entry> entriesOf(const ChartModel &chart, ColourTable &colours)
{
    std::vector<Entry> entries;
    const ChartPalette palette(chart.style, seriesCount(chart), colours);
    for (const ChartPlot &plot : chart.plots) {
        if (plot.kind == ChartPlot::Kind::Pie) {
            // A pie's legend names its slices.
            if (plot.series.empty() || !entries.empty())
                continue;
            const ChartSeries &series = plot.series.front();
            const ChartPalette points(chart.style, series.values.size(), colours);
            for (std::size_t p = 0; p < series.values.size(); ++p) {
                const QString name = p < series.categories.size() && !series.categories[p].isEmpty()
                                         ? series.categories[p]
                                         : QString::number(p + 1);
                entries.push_back(
                    {name, sliceFill(series, p, points.colour(p)), sliceLine(series, p)});
            }
            break;
        }
        for (std::size_t s = 0; s < plot.series.size(); ++s) {
            const ChartSeries &series = plot.series[s];
            const QString name = series.name.isEmpty()
                                     ? QStringLiteral("Series %1").arg(entries.size() + 1)
                                     : series.name;
            const deck::ColourRef automatic = palette.colour(entries.size());
            if (plot.kind == ChartPlot::Kind::Lines)
                entries.push_back({name, deck::Fill{}, seriesLine(series, automatic), true});
            else
                entries.push_back(
                    {name, seriesFill(series, automatic), series.props.line.line(), false});
        }
    }
    const auto &hidden = chart.legend->hidden;
    std::vector<Entry> shown;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (std::find(hidden.begin(), hidden.end(), i) == hidden.end())
            shown.push_back(std::move(entries[i]));
    }
    return shown;
}

} // namespace

QRectF addLegend(ChartCanvas &canvas, const QRectF &area, const QRectF &whole)
{
    const std::vector<Entry> entries = entriesOf(canvas.chart, canvas.colours);
    if (entries.empty())
        return area;
    const deck::CharProps props = canvas.text.style(canvas.chart.legend->style, 10);
    const double em = emOf(props);
    const double line = lineHeight(props);
    const double key = kKeySide * em;
    std::vector<double> widths; // of each entry, key and text
    double widest = 0;
    for (const Entry &entry : entries) {
        widths.push_back(key + kKeyGap * em + kWidthSlack * estimatedWidth(entry.text, props));
        widest = std::max(widest, widths.back());
    }

    // Entries stand in rows: one row across for a legend above or below,
    // one entry a row beside the plot.
    const QString &position = canvas.chart.legend->position;
    const bool across = position == u"t" || position == u"b";
    std::vector<std::vector<std::size_t>> rows;
    std::vector<double> rowWidths;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double extra = rows.empty() ? 0 : rowWidths.back() + kEntryGap * em;
        if (!across || rows.empty() || extra + widths[i] > area.width()) {
            rows.push_back({i});
            rowWidths.push_back(widths[i]);
        } else {
            rows.back().push_back(i);
            rowWidths.back() = extra + widths[i];
        }
    }
    const double width = across ? *std::max_element(rowWidths.begin(), rowWidths.end()) : widest;
    const double height = double(rows.size()) * line;
    QRectF legend(0, 0, std::min(width, area.width()), std::min(height, area.height()));
    QRectF rest = area;
    if (position == u"b") {
        legend.moveBottom(area.bottom());
        legend.moveLeft(area.center().x() - legend.width() / 2);
        rest.setBottom(legend.top() - kPlotGap * line);
    } else if (position == u"t") {
        legend.moveTop(area.top());
        legend.moveLeft(area.center().x() - legend.width() / 2);
        rest.setTop(legend.bottom() + kPlotGap * line);
    } else {
        const double middle = std::clamp(whole.center().y() - legend.height() / 2, area.top(),
                                         std::max(area.top(), area.bottom() - legend.height()));
        legend.moveTop(position == u"tr" ? area.top() : middle);
        if (position == u"l") {
            legend.moveLeft(area.left());
            rest.setLeft(legend.right() + kSideGap * em);
        } else {
            legend.moveRight(area.right());
            rest.setRight(legend.left() - kSideGap * em);
        }
    }

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double y = legend.top() + double(r) * line;
        double x = across ? legend.center().x() - rowWidths[r] / 2 : legend.left();
        for (const std::size_t i : rows[r]) {
            const Entry &entry = entries[i];
            const QRectF keyBox(x, y + (line - key) / 2, key, key);
            if (entry.lineKey) {
                const double middle = keyBox.center().y();
                canvas.words.push_back(straightLine(QPointF(keyBox.left() - key / 2, middle),
                                                    QPointF(keyBox.right(), middle), entry.line));
            } else {
                deck::ShapeModel shape = chartRectangle(keyBox);
                shape.fill = entry.fill;
                shape.line = entry.line;
                canvas.words.push_back(std::move(shape));
            }
            const double textLeft = keyBox.right() + kKeyGap * em;
            // Wider than the guess: the text starts where it should
            // whatever its real width.
            const QRectF textBox(textLeft, y, 2 * (widths[i] - key - kKeyGap * em) + em, line);
            canvas.words.push_back(
                canvas.text.line(textBox, entry.text, props, deck::ParagraphProps::Align::Left));
            x += widths[i] + kEntryGap * em;
        }
    }
    return rest.isValid() ? rest : area;
}

} // namespace calvenne::pptx
