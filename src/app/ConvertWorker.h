#pragma once

#include "CommandLineOptions.h"
#include "Engines.h"

#include <cstdio>

namespace calvenne::app {

// The worker process of `calvenne convert`: reads jobs from `in`, one line
// each, converts them one after the other with one presentation application,
// and writes status texts and each job's outcome to `out` (see
// WorkerProtocol). Ends at the end of `in`; returns the exit status.
int runConvertWorker(const ConvertOptions &options, automation::Engines &engines,
                     std::FILE *in = stdin, std::FILE *out = stdout);

} // namespace calvenne::app
