#pragma once

#include "ConversionRun.h"

#include <functional>
#include <memory>

namespace calvenne {

// A convert command spread over `jobs` workers, each with a ConverterState
// of its own from makeState and its own presentation application. With one
// job it is exactly runConversion. The observer is called from the workers'
// threads.
RunSummary runConversionInJobs(const ConversionRequest &request, int jobs,
                               const std::function<std::unique_ptr<ConverterState>()> &makeState,
                               PresentationObserver *observer);

} // namespace calvenne
