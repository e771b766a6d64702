#pragma once

#include "Engines.h"

namespace calvenne::app {

// The engines of a worker, but for remembering how many slides the last
// presentation opened has, as its writer read them: the results of a run
// report each presentation's slides without reading it a second time.
class SlideCountingEngines final : public automation::Engines {
public:
    explicit SlideCountingEngines(automation::Engines &engines) : m_engines(engines) {}

    std::unique_ptr<automation::PresentationApp> CreatePresentationApp() override;
    std::unique_ptr<automation::WordApp> CreateWordApp() override
    {
        return m_engines.CreateWordApp();
    }

    // The slides of the presentation opened last; 0 until its count is read.
    int lastSlideCount() const { return m_slides; }

private:
    automation::Engines &m_engines;
    int m_slides = 0;
};

} // namespace calvenne::app
