#pragma once

#include "PresentationApp.h"

#include <QtGlobal>

#include <memory>

namespace calvenne::state {

// The presentation application of the current run, which the run starts and
// quits, and the presentation the driver has open for the writers.
struct PresentationSession {
    std::unique_ptr<calvenne::automation::PresentationApp> PowerPointApp;
    quintptr PowerPointWindow = 0;
    std::unique_ptr<calvenne::automation::Presentation> Presentation;
};

} // namespace calvenne::state
