/*
 * Progress-bar arithmetic kept within 16 bits: setSlideProgress sets target and floor for each
 * slide, and raiseToFloor later lifts the bar to that floor.
 */
#include "Progress.h"

#include "AutomationError.h"

#include <cmath>
#include <limits>

namespace calvenne::writers {

namespace {

std::int16_t toInt16(double value)
{
    // Written as a negated range test so that NaN, which fails both comparisons, also throws.
    if (!(value >= std::numeric_limits<std::int16_t>::min()
          && value <= std::numeric_limits<std::int16_t>::max()))
        throw automation::AutomationError(QStringLiteral("Overflow"), 6);
    return static_cast<std::int16_t>(value);
}

} // namespace

std::int16_t progressTargetFor(int slide, int count)
{
    if (count == 0)
        throw automation::AutomationError(QStringLiteral("Division by zero"), 11);
    // std::nearbyint rounds half to even in the default rounding mode.
    const double percent = std::nearbyint(static_cast<double>(slide) / count * 100.0);
    // Example: slide 1 of 8 is 12.5, which rounds to 12, giving target 2; slide 3 of 8 is 37.5,
    // which rounds to 38, giving 28. Slide 1 of 20 gives 5 - 10 = -5, so early slides of long
    // decks get negative targets.
    return toInt16(percent - 10);
}

std::int16_t slideCount16(int count)
{
    return toInt16(count);
}

void setSlideProgress(state::ProgressTargets &progress, automation::StatusSink &status,
                      automation::Presentation &presentation, int slide)
{
    const std::int16_t target = progressTargetFor(slide, slideCount16(presentation.SlidesCount()));
    progress.ProgressTarget = target;
    progress.ProgressFloor = target;
    status.SetProgressTarget(target);
}

void resetProgress(state::ProgressTargets &progress, automation::StatusSink &status)
{
    progress.ProgressTarget = 0;
    progress.ProgressFloor = 0;
    status.SetProgressTarget(0);
    status.SetValue(0);
}

void raiseToFloor(const state::ProgressTargets &progress, automation::StatusSink &status)
{
    if (status.Value() < progress.ProgressFloor)
        status.SetValue(progress.ProgressFloor);
}

} // namespace calvenne::writers
