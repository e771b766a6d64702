#pragma once

#include "Engines.h"
#include "SlideExporter.h"

#include <memory>

namespace calvenne::frontend {

// Our own presentation application and word processor. The presentation
// application exports slides through `exporter`; without one (the text
// targets, which load no drawing library) an export fails.
class OurEngines final : public automation::Engines {
public:
    explicit OurEngines(std::shared_ptr<presentation::SlideExporter> exporter = nullptr)
        : m_exporter(std::move(exporter))
    {
    }
    std::unique_ptr<automation::PresentationApp> CreatePresentationApp() override;
    std::unique_ptr<automation::WordApp> CreateWordApp() override;

private:
    std::shared_ptr<presentation::SlideExporter> m_exporter;
};

} // namespace calvenne::frontend
