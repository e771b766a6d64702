#pragma once

#include "CommandLineOptions.h"

namespace calvenne::app {

// Runs `calvenne convert`; returns the exit status: 0 all converted, 1 at
// least one failed, 2 an input that does not exist.
int runConvertCommand(const ConvertOptions &options);

} // namespace calvenne::app
