#include "Progress.h"

#include "AutomationError.h"

#include <cmath>
#include <limits>

namespace calvenne {

namespace {

std::int16_t toInt16(double value)
{
    if (!(value >= std::numeric_limits<std::int16_t>::min()
          && value <= std::numeric_limits<std::int16_t>::max()))
        throw AutomationError(QStringLiteral("Overflow"), 6);
    return static_cast<std::int16_t>(value);
}

} // namespace

std::int16_t progressTargetFor(int slide, int count)
{
    if (count == 0)
        throw AutomationError(QStringLiteral("Division by zero"), 11);
    // std::nearbyint rounds half to even in the default rounding mode.
    const double percent = std::nearbyint(static_cast<double>(slide) / count * 100.0);
    return toInt16(percent - 10);
}

std::int16_t slideCount16(int count)
{
    return toInt16(count);
}

void setSlideProgress(ConverterState &state, int slide)
{
    const std::int16_t target =
        progressTargetFor(slide, slideCount16(state.Presentation->SlidesCount()));
    state.ProgressTarget = target;
    state.ProgressFloor = target;
}

void resetProgress(ConverterState &state)
{
    state.ProgressTarget = 0;
    state.ProgressFloor = 0;
    state.Status->SetValue(0);
}

void raiseToFloor(ConverterState &state)
{
    if (state.Status->Value() < state.ProgressFloor)
        state.Status->SetValue(state.ProgressFloor);
}

} // namespace calvenne
