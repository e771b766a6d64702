#pragma once

#include "AutomationError.h"

#include <utility>

namespace calvenne::writers {

// The two failure regimes of a writer. Until skipping starts, a failing step
// ends the writer (the error goes to the driver); from then on a step that
// fails with AutomationError is skipped and the next one runs. Any other
// exception still propagates.
class SkippingSteps {
public:
    void startSkipping() { m_skipping = true; }
    bool skipping() const { return m_skipping; }

    template <typename Step>
    void operator()(Step &&step) const
    {
        if (!m_skipping) {
            std::forward<Step>(step)();
            return;
        }
        try {
            std::forward<Step>(step)();
        } catch (const automation::AutomationError &) {
        }
    }

private:
    bool m_skipping = false;
};

} // namespace calvenne::writers
