#pragma once

#include "OurEngines.h"

// Our own engines, but for a presentation application that misbehaves on
// purpose by the file's name: "hang" never returns from the opening,
// "crash" dies of a segmentation fault, "nomemory" runs out of memory,
// "hungry" asks for 1 GiB (and is given it, but under a limit);
// "closehang" and "closecrash" do so when the presentation is closed, after
// its output is written. Every other file is opened by our own application.
class MisbehavingEngines final : public calvenne::automation::Engines {
public:
    std::unique_ptr<calvenne::automation::PresentationApp> CreatePresentationApp() override;
    std::unique_ptr<calvenne::automation::WordApp> CreateWordApp() override
    {
        return m_engines.CreateWordApp();
    }

private:
    calvenne::frontend::OurEngines m_engines;
};
