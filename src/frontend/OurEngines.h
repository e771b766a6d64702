#pragma once

#include "Engines.h"

namespace calvenne {

// Our own presentation application and word processor.
class OurEngines final : public Engines {
public:
    std::unique_ptr<PresentationApp> CreatePresentationApp() override;
    std::unique_ptr<WordApp> CreateWordApp() override;
};

} // namespace calvenne
