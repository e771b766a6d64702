/*
 * Derives the numbers a chart's value axis is drawn from. PlotValues keeps a reference to the plot
 * and fixes the point count and per-point totals on construction. It gives each piece's size
 * (value) and start (base). range widens caller-seeded bounds over every piece, and chartScaleFor
 * rounds those bounds to an axis.
 */
#include "ChartValues.h"

#include <algorithm>
#include <cmath>

namespace calvenne::pptx {

// Example: 0 and 37 give span 38.85, rough 3.885 and magnitude 1. Factors 1 and 2 fall short, so
// step is 5, and high is ceil(38.85 / 5) * 5 = 40.
ChartScale chartScaleFor(double smallest, double largest)
{
    smallest = std::min(0.0, smallest);
    largest = std::max(0.0, largest);
    // Both bounds at zero would otherwise feed log10 a zero below.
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
    ChartScale scale;
    scale.step = step;
    scale.low = smallest < 0 ? std::floor(smallest * 1.05 / step) * step : 0;
    scale.high = largest > 0 ? std::ceil(largest * 1.05 / step) * step : 0;
    if (scale.high <= scale.low)
        scale.high = scale.low + step;
    return scale;
}

PlotValues::PlotValues(const ChartPlot &plot) : m_plot(plot)
{
    for (const ChartSeries &series : plot.series)
        m_points = std::max(m_points, series.values.size());
    m_totals.assign(m_points, 0);
    for (const ChartSeries &series : plot.series) {
        for (std::size_t p = 0; p < series.values.size(); ++p)
            m_totals[p] += std::abs(series.values[p].value_or(0));
    }
}

double PlotValues::value(std::size_t series, std::size_t point) const
{
    const auto &values = m_plot.series[series].values;
    const double value = point < values.size() ? values[point].value_or(0) : 0;
    if (!m_plot.percent)
        return value;
    const double total = m_totals[point];
    // Example: values 30 and -10 at one point give a total of 40, so their shares are 75 and -25;
    // a total of zero gives 0.
    return total != 0 ? value / total * 100 : 0;
}

double PlotValues::base(std::size_t series, std::size_t point) const
{
    double sum = 0;
    if (m_plot.stacked) {
        for (std::size_t i = 0; i < series; ++i)
            sum += value(i, point);
    }
    return sum;
}

void PlotValues::range(double &smallest, double &largest) const
{
    for (std::size_t s = 0; s < m_plot.series.size(); ++s) {
        for (std::size_t p = 0; p < m_points; ++p) {
            const double from = base(s, p), to = from + value(s, p);
            smallest = std::min({smallest, from, to});
            largest = std::max({largest, from, to});
        }
    }
}

} // namespace calvenne::pptx
