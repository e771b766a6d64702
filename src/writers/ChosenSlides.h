#pragma once

#include "SlideSelection.h"

#include <QList>

namespace calvenne::writers {

// The slides of a presentation of `count` slides that `selection` takes.
// Throws AutomationError when the selection names slides and none of them is
// in the presentation: a deck that gives nothing asked for is no success.
QList<int> chosenSlides(const state::SlideSelection &selection, int count);

} // namespace calvenne::writers
