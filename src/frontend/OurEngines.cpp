/*
 * Builds the two engines: the presentation application gets the stored exporter, which may be
 * null, and the word processor comes from createWordApp.
 */
#include "OurEngines.h"

#include "OurPresentationApp.h"
#include "OurWordApp.h"

namespace calvenne::frontend {

std::unique_ptr<automation::PresentationApp> OurEngines::CreatePresentationApp()
{
    return std::make_unique<presentation::OurPresentationApp>(m_exporter);
}

std::unique_ptr<automation::WordApp> OurEngines::CreateWordApp()
{
    return wordprocessor::createWordApp();
}

} // namespace calvenne::frontend
