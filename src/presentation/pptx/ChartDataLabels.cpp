/*
 * Builds and places the text labels of chart points. dataLabelsOf picks a series' own label
 * settings over its plot's and gives null when nothing is to show. dataLabelText joins the
 * requested parts into one string. addDataLabel sizes a box from the estimated text width, sets it
 * beside the anchor point and adds it to the canvas's words.
 */
#include "ChartDataLabels.h"

#include "ChartNumberFormat.h"

#include <QStringList>

#include <algorithm>

namespace calvenne::pptx {

namespace {

// Room between a label and its point, in ems.
constexpr double kLabelGap = 0.25;

} // namespace

const ChartDataLabels *dataLabelsOf(const ChartPlot &plot, const ChartSeries &series)
{
    // The series' own settings replace its plot's entirely, so own settings that show nothing give
    // null even if the plot's would show.
    const auto &labels = series.labels ? series.labels : plot.labels;
    return labels && labels->shows() ? &*labels : nullptr;
}

QString dataLabelText(const ChartDataLabels &labels, const ChartSeries &series,
                      std::size_t seriesIndex, std::size_t point, std::optional<double> share)
{
    // Parts come in a fixed order: series name, category, value, then share. A missing name
    // becomes Series with its one-based index, a missing category the one-based point number, and
    // a blank value adds nothing. For example, Sales, Q1 and 12 give "Sales, Q1, 12".
    QStringList parts;
    if (labels.seriesName)
        parts << (series.name.isEmpty() ? QStringLiteral("Series %1").arg(seriesIndex + 1)
                                        : series.name);
    if (labels.category)
        parts << (point < series.categories.size() ? series.categories[point]
                                                   : QString::number(point + 1));
    if (labels.value && point < series.values.size() && series.values[point])
        parts << formatChartNumber(*series.values[point], labels.numberFormat.isEmpty()
                                                              ? series.formatCode
                                                              : labels.numberFormat);
    if (labels.percent && share)
        parts << formatChartNumber(*share, QStringLiteral("0%"));
    return parts.join(labels.separator.isEmpty() ? QStringLiteral(", ") : labels.separator);
}

void addDataLabel(ChartCanvas &canvas, const ChartDataLabels &labels, const QString &text,
                  std::size_t point, const QPointF &at, LabelSide side)
{
    // Empty text, or a point listed among the hidden ones, adds no label.
    if (text.isEmpty()
        || std::find(labels.hidden.begin(), labels.hidden.end(), point) != labels.hidden.end())
        return;
    const deck::CharProps props = canvas.text.style(labels.style, 10);
    const double em = emOf(props);
    const double height = lineHeight(props);
    // Wider than the guess, so that a centred label stays centred.
    const double width = 2 * estimatedWidth(text, props) + em;
    const double gap = kLabelGap * em;
    QRectF box(0, 0, width, height);
    // The box starts centred on the point. For a side, one edge then moves to a gap from the point
    // on that side while the other direction stays centred, and left or right labels align towards
    // the point.
    box.moveCenter(at);
    auto align = deck::ParagraphProps::Align::Centre;
    switch (side) {
    case LabelSide::Centre: break;
    case LabelSide::Above: box.moveBottom(at.y() - gap); break;
    case LabelSide::Below: box.moveTop(at.y() + gap); break;
    case LabelSide::Left:
        box.moveRight(at.x() - gap);
        align = deck::ParagraphProps::Align::Right;
        break;
    case LabelSide::Right:
        box.moveLeft(at.x() + gap);
        align = deck::ParagraphProps::Align::Left;
        break;
    }
    canvas.words.push_back(canvas.text.line(box, text, props, align));
}

} // namespace calvenne::pptx
