#pragma once

#include "PresentationApp.h"
#include "ProgressTargets.h"
#include "StatusSink.h"

#include <cstdint>

namespace calvenne::writers {

// The bar target for slide `slide` of `count`: the percentage rounded half to
// even, minus 10. Throws AutomationError for a zero count or a result that
// does not fit 16 bits, as the integer arithmetic it mirrors would.
std::int16_t progressTargetFor(int slide, int count);

// The slide count as the object model's 16-bit integer.
std::int16_t slideCount16(int count);

// Sets ProgressTarget and ProgressFloor for slide `slide`, reading the slide
// count again, and tells the status sink the new target.
void setSlideProgress(state::ProgressTargets &progress, automation::StatusSink &status,
                      automation::Presentation &presentation, int slide);

// Resets the lists' progress fields and the bar at the start of a writer.
void resetProgress(state::ProgressTargets &progress, automation::StatusSink &status);

// Raises the bar to ProgressFloor when it is below it; never lowers it.
void raiseToFloor(const state::ProgressTargets &progress, automation::StatusSink &status);

} // namespace calvenne::writers
