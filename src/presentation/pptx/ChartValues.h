#pragma once

#include "ChartModel.h"

#include <cstddef>
#include <vector>

namespace calvenne::pptx {

// A round step for the value axis and the range it spans, from zero or
// below to a little above the largest value.
struct ChartScale {
    double low = 0, high = 1, step = 1;
};

ChartScale chartScaleFor(double smallest, double largest);

// The value of a series at a point, stacked on those before it; as a share
// of the point's total for charts stacked to a hundred percent.
class PlotValues {
public:
    explicit PlotValues(const ChartPlot &plot);

    std::size_t points() const { return m_points; }

    double value(std::size_t series, std::size_t point) const;
    // Where the series' piece starts: zero, or the top of those below it.
    double base(std::size_t series, std::size_t point) const;
    // Widens [smallest, largest] to every piece's start and end.
    void range(double &smallest, double &largest) const;

private:
    const ChartPlot &m_plot;
    std::size_t m_points = 0;
    std::vector<double> m_totals; // of the values' sizes at each point
};

} // namespace calvenne::pptx
