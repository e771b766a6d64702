#pragma once

#include "ConverterState.h"

namespace calvenne {

// One JPEG picture per slide in the presentation's output folder.
void conv2pic(ConverterState &state, const QString &path);

} // namespace calvenne
