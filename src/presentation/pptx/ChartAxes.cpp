/*
 * Lays out the value and category axes of a bar or line chart. The constructor settles the label
 * text styles and the value number format: the axis's own format, else the first non-pie series'
 * format, with a percent chart falling back to 0%. room estimates the margins that labels and
 * titles need, so that the caller can shrink the plot. addGridlines then draws under the series,
 * and addAxes draws lines, tick labels and titles over them, both on that shrunken rectangle.
 * Every position comes from the scale's low, high and step, with one tick per step and both ends
 * included.
 */
#include "ChartAxes.h"

#include "ChartNumberFormat.h"

#include <algorithm>
#include <cmath>

namespace calvenne::pptx {

namespace {

// Room between labels and the plot, in ems of the labels.
constexpr double kLabelGap = 0.4;
// Axis lines and gridlines that do not say are mid grey.
constexpr quint32 kAxisColour = 0x868686;
constexpr quint32 kGridlineColour = 0x868686;
constexpr double kThinLine = 9525;
// Categories whose labels are wider than their room wrap onto a second line.
constexpr double kWrappedLines = 2;

// Starts from the element's own line properties and lets inheritFrom supply a visible, thin line
// in the given colour as the defaults.
deck::Line lineOf(const LineProps &own, quint32 colour)
{
    LineProps props = own;
    LineProps defaults;
    defaults.visible = true;
    defaults.colour = deck::ColourRef::fromRgb(colour);
    defaults.width = kThinLine;
    props.inheritFrom(defaults);
    return props.line();
}

} // namespace

ChartAxes::ChartAxes(const ChartCanvas &canvas, const ChartScale &scale,
                     std::vector<QString> categories, bool horizontal)
    : m_chart(canvas.chart), m_scale(scale), m_categories(std::move(categories)),
      m_horizontal(horizontal)
{
    // A default axis stands in for a missing one, so that its labels still get the chart text's
    // style at a 10-point fallback size.
    const ChartAxis none;
    m_valueProps = canvas.text.style(m_chart.valueAxis ? m_chart.valueAxis->style : none.style, 10);
    m_categoryProps =
        canvas.text.style(m_chart.categoryAxis ? m_chart.categoryAxis->style : none.style, 10);
    if (m_chart.valueAxis)
        m_valueFormat = m_chart.valueAxis->numberFormat;
    // Pie plots have no axes, so they neither make the axis a percent one nor lend it a format;
    // any other percent plot turns the whole axis to percentages.
    for (const ChartPlot &plot : m_chart.plots) {
        if (plot.kind == ChartPlot::Kind::Pie)
            continue;
        m_percent = m_percent || plot.percent;
        if (m_valueFormat.isEmpty() && !plot.series.empty())
            m_valueFormat = plot.series.front().formatCode;
    }
    // Shares of a hundred are shown as percentages.
    if (m_percent && (m_valueFormat.isEmpty() || m_valueFormat == u"General"))
        m_valueFormat = QStringLiteral("0%");
}

// Number of steps from low to high, rounded because the range is a whole number of steps only up
// to floating-point error. Tick indices run from 0 to this value inclusive: low 0, high 50 and
// step 10 give 5 steps and 6 labels.
int ChartAxes::ticks() const
{
    return int(std::lround((m_scale.high - m_scale.low) / m_scale.step));
}

QString ChartAxes::valueText(int tick) const
{
    double value = m_scale.low + double(tick) * m_scale.step;
    // Steps added up are not quite round: 0.1 * 3.
    value = std::round(value / m_scale.step * 1e6) / 1e6 * m_scale.step;
    // Percent scales run to 100, while the 0% format expects shares of one, so the value is
    // divided first: a tick at 40 shows as 40%.
    return formatChartNumber(m_percent ? value / 100 : value, m_valueFormat);
}

bool ChartAxes::showsLabels(const std::optional<ChartAxis> &axis) const
{
    return axis && axis->shown && axis->tickLabels;
}

// Widest estimated tick label over every tick, both ends included; it sets the left margin and the
// shared label box width of a vertical chart.
double ChartAxes::widestValue() const
{
    double widest = 0;
    for (int i = 0; i <= ticks(); ++i)
        widest = std::max(widest, estimatedWidth(valueText(i), m_valueProps));
    return widest;
}

double ChartAxes::widestCategory() const
{
    double widest = 0;
    for (const QString &name : m_categories)
        widest = std::max(widest, estimatedWidth(name, m_categoryProps));
    return widest;
}

// Margins are estimates from label widths and line heights. A vertical chart puts value labels
// left and categories below; a horizontal one puts categories left, capped at a third of the
// width, and values below.
QMarginsF ChartAxes::room(const QRectF &outer) const
{
    const bool values = showsLabels(m_chart.valueAxis);
    const bool categories = showsLabels(m_chart.categoryAxis) && !m_categories.empty();
    const double valueLine = lineHeight(m_valueProps);
    const double categoryLine = lineHeight(m_categoryProps);
    double left = 0, bottom = 0, top = 0, right = 0;
    // A shown, titled axis gets one and a half lines per title paragraph, and at least one
    // paragraph's worth: two paragraphs with a 14-unit line take 42.
    const auto titleRoom = [&](const std::optional<ChartAxis> &axis, const deck::CharProps &props) {
        return axis && axis->shown && axis->title
                   ? lineHeight(props) * 1.5
                         * double(std::max<std::size_t>(1, axis->title->paragraphs.size()))
                   : 0.0;
    };
    if (!m_horizontal) {
        if (values) {
            left += widestValue() + kLabelGap * emOf(m_valueProps);
            // The top tick label is centred on the plot's top edge, so half a line must stay free
            // above it.
            top = valueLine / 2;
        }
        if (categories) {
            // The width of each category's slot; a label wider than it wraps, so two lines are
            // kept below. Outer width 600 with 6 categories gives 100, so a 120-wide label
            // reserves two lines.
            const double pitch = outer.width() / double(m_categories.size());
            bottom += categoryLine * (widestCategory() > pitch ? kWrappedLines : 1)
                      + kLabelGap * emOf(m_categoryProps);
        }
        left += titleRoom(m_chart.valueAxis, m_valueProps);
        bottom += titleRoom(m_chart.categoryAxis, m_categoryProps);
    } else {
        if (values) {
            bottom += valueLine + kLabelGap * emOf(m_valueProps);
            // The last value label is centred on the plot's right edge, so half its width is kept
            // on the right.
            right = estimatedWidth(valueText(ticks()), m_valueProps) / 2;
        }
        if (categories)
            left +=
                std::min(widestCategory(), outer.width() / 3) + kLabelGap * emOf(m_categoryProps);
        left += titleRoom(m_chart.categoryAxis, m_categoryProps);
        bottom += titleRoom(m_chart.valueAxis, m_valueProps);
    }
    return {left, top, right, bottom};
}

// Only value-axis gridlines are drawn, one per tick with both ends included: horizontal lines when
// values run up, vertical ones when they run across.
void ChartAxes::addGridlines(ChartCanvas &canvas, const QRectF &plot) const
{
    if (!m_chart.valueAxis || !m_chart.valueAxis->gridlines)
        return;
    const deck::Line line = lineOf(*m_chart.valueAxis->gridlines, kGridlineColour);
    const int steps = ticks();
    // An invisible gridline ends the loop before anything is added.
    for (int i = 0; i <= steps && line.visible; ++i) {
        const double share = double(i) / steps;
        const double x = plot.left() + share * plot.width();
        const double y = plot.bottom() - share * plot.height();
        canvas.shapes.push_back(
            m_horizontal ? straightLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()), line)
                         : straightLine(QPointF(plot.left(), y), QPointF(plot.right(), y), line));
    }
}

void ChartAxes::addAxes(ChartCanvas &canvas, const QRectF &plot) const
{
    const ChartText &text = canvas.text;
    const auto &valueAxis = m_chart.valueAxis;
    const auto &categoryAxis = m_chart.categoryAxis;
    // The category axis crosses the values at zero.
    const double zero = std::clamp(-m_scale.low / (m_scale.high - m_scale.low), 0.0, 1.0);
    if (categoryAxis && categoryAxis->shown) {
        const deck::Line line = lineOf(categoryAxis->line, kAxisColour);
        const double x = plot.left() + zero * plot.width();
        const double y = plot.bottom() - zero * plot.height();
        if (line.visible)
            canvas.shapes.push_back(
                m_horizontal
                    ? straightLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()), line)
                    : straightLine(QPointF(plot.left(), y), QPointF(plot.right(), y), line));
    }
    // The value axis line stays on the plot's left edge, or its bottom edge when horizontal,
    // wherever zero falls.
    if (valueAxis && valueAxis->shown) {
        const deck::Line line = lineOf(valueAxis->line, kAxisColour);
        if (line.visible)
            canvas.shapes.push_back(m_horizontal
                                        ? straightLine(plot.bottomLeft(), plot.bottomRight(), line)
                                        : straightLine(plot.topLeft(), plot.bottomLeft(), line));
    }

    const double valueLine = lineHeight(m_valueProps);
    const double categoryLine = lineHeight(m_categoryProps);
    const double valueGap = kLabelGap * emOf(m_valueProps);
    const double categoryGap = kLabelGap * emOf(m_categoryProps);
    double valueExtent = 0, categoryExtent = 0; // how far the labels reach from the plot
    if (showsLabels(valueAxis)) {
        const double widest = widestValue();
        const int steps = ticks();
        for (int i = 0; i <= steps; ++i) {
            const double share = double(i) / steps;
            const QString label = valueText(i);
            if (m_horizontal) {
                const double x = plot.left() + share * plot.width();
                // Each box is twice the estimated width plus an em and is centred on its tick, so
                // a label wider than the estimate stays centred.
                const double width = 2 * estimatedWidth(label, m_valueProps) + emOf(m_valueProps);
                canvas.words.push_back(
                    text.line(QRectF(x - width / 2, plot.bottom() + valueGap, width, valueLine),
                              label, m_valueProps, deck::ParagraphProps::Align::Centre));
            } else {
                const double y = plot.bottom() - share * plot.height();
                // Every vertical value label shares one box sized from the widest label and is
                // right-aligned to end one gap left of the plot.
                const double width = 2 * widest + emOf(m_valueProps);
                canvas.words.push_back(text.line(
                    QRectF(plot.left() - valueGap - width, y - valueLine / 2, width, valueLine),
                    label, m_valueProps, deck::ParagraphProps::Align::Right));
            }
        }
        // The extent tells the axis title how far out the labels reach.
        valueExtent = valueGap + (m_horizontal ? valueLine : widest);
    }
    if (showsLabels(categoryAxis) && !m_categories.empty()) {
        const double count = double(m_categories.size());
        if (m_horizontal) {
            const double pitch = plot.height() / count;
            const double widest = widestCategory();
            // Wider than the guess: the labels end at the axis whatever
            // their real width.
            const double width = 2 * widest + emOf(m_categoryProps);
            for (std::size_t p = 0; p < m_categories.size(); ++p) {
                // The first category is at the bottom.
                const double top = plot.bottom() - double(p + 1) * pitch;
                canvas.words.push_back(text.line(
                    QRectF(plot.left() - categoryGap - width, top, width, pitch), m_categories[p],
                    m_categoryProps, deck::ParagraphProps::Align::Right));
            }
            // The extent uses the uncapped widest label, although room capped the label margin at
            // a third of the width.
            categoryExtent = categoryGap + widest;
        } else {
            const double pitch = plot.width() / count;
            // The same wrap rule as in room, but against the plot's width; when it holds, every
            // box is two lines tall and text.line is asked to wrap.
            const bool wrap = widestCategory() > pitch;
            const double height = categoryLine * (wrap ? kWrappedLines : 1);
            for (std::size_t p = 0; p < m_categories.size(); ++p) {
                const QRectF box(plot.left() + double(p) * pitch, plot.bottom() + categoryGap,
                                 pitch, height);
                canvas.words.push_back(text.line(box, m_categories[p], m_categoryProps,
                                                 deck::ParagraphProps::Align::Centre,
                                                 deck::TextBody::Anchor::Top, wrap));
            }
            categoryExtent = categoryGap + height;
        }
    }

    // Titles stand beyond the labels; one beside the plot reads upwards
    // unless it is turned otherwise.
    const auto addTitle = [&](const std::optional<ChartAxis> &axis, bool beside, double extent) {
        if (!axis || !axis->shown || !axis->title)
            return;
        const deck::CharProps props = text.style(axis->title->style, 10, true);
        // Axis Title is the automatic text, used for a title that gives none.
        const auto paragraphs = titleParagraphs(*axis->title, props, QStringLiteral("Axis Title"));
        const double depth = lineHeight(props) * double(paragraphs.size());
        if (beside) {
            // An unset rotation counts as -90, which reads upwards. Beyond ±45 degrees the text
            // turns, otherwise it stays horizontal: 0 gives horizontal and 90 downwards.
            const double turn = axis->title->style.rotation.value_or(-90);
            const auto flow = turn > 45    ? deck::TextBody::Flow::Downwards
                              : turn < -45 ? deck::TextBody::Flow::Upwards
                                           : deck::TextBody::Flow::Horizontal;
            // The title's width beside the plot: the depth of its lines when turned, else the
            // estimated width of its first run.
            const double across = flow == deck::TextBody::Flow::Horizontal
                                      ? estimatedWidth(paragraphs.front().runs.front().text, props)
                                      : depth;
            canvas.words.push_back(text.box(QRectF(plot.left() - extent - categoryGap - across,
                                                   plot.top(), across, plot.height()),
                                            paragraphs, deck::ParagraphProps::Align::Centre,
                                            deck::TextBody::Anchor::Middle, flow));
        } else {
            canvas.words.push_back(text.box(
                QRectF(plot.left(), plot.bottom() + extent + categoryGap, plot.width(), depth),
                paragraphs, deck::ParagraphProps::Align::Centre, deck::TextBody::Anchor::Top));
        }
    };
    // The value title stands beside a vertical chart and the category title beside a horizontal
    // one; the other title goes below the plot.
    addTitle(valueAxis, !m_horizontal, valueExtent);
    addTitle(categoryAxis, m_horizontal, categoryExtent);
}

} // namespace calvenne::pptx
