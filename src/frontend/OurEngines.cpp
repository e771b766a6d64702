#include "OurEngines.h"

#include "OurPresentationApp.h"
#include "OurWordApp.h"

namespace calvenne::frontend {

std::unique_ptr<PresentationApp> OurEngines::CreatePresentationApp()
{
    return std::make_unique<OurPresentationApp>(m_exporter);
}

std::unique_ptr<WordApp> OurEngines::CreateWordApp()
{
    return wordprocessor::createWordApp();
}

} // namespace calvenne::frontend
