#pragma once

#include "ConverterState.h"

namespace calvenne::writers {

// One PDF document of the slides of state.Slides, a page each, at
// InputFolder + OutputStem + ".pdf".
void conv2pdf(state::ConverterState &state, const QString &path);

} // namespace calvenne::writers
