#pragma once

#include "PresentationApp.h"
#include "WordProcessor.h"

#include <memory>

namespace calvenne::automation {

// Creates application instances by role, the way the object model creates
// them from a programmatic identifier. Each call gives a new instance.
class Engines {
public:
    virtual ~Engines() = default;
    virtual std::unique_ptr<PresentationApp> CreatePresentationApp() = 0;
    virtual std::unique_ptr<WordApp> CreateWordApp() = 0;
};

} // namespace calvenne::automation
