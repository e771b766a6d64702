/*
 * Makes the engines: each call gives a new presentation app, and asking for a word processor
 * throws AutomationError.
 */
#include "OurEngines.h"

#include "AutomationError.h"
#include "OurPresentationApp.h"

namespace calvenne {

std::unique_ptr<PresentationApp> OurEngines::CreatePresentationApp() {
    return std::make_unique<OurPresentationApp>();
}

std::unique_ptr<WordApp> OurEngines::CreateWordApp() {
    throw AutomationError(QStringLiteral("The word processor is not available yet"));
}

} // namespace calvenne
