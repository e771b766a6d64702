#pragma once

#include <cstdint>

namespace calvenne::window {

// The fade of the window: in by 3 after start-up, out by 2 before it closes.
// Kept apart from the window so that each step can be followed level by level.
class FadeState {
public:
    // What one tick of the fade timer is to do.
    struct Step {
        enum class Action { Show, ShowAndStop, Unload } action;
        int level; // the opacity to show, 0 to 255 (0 with Unload)
    };

    bool fadingIn() const { return m_fadingIn; }
    int level() const { return m_level; }
    bool outFinished() const { return m_outFinished; }

    // Start-up: fully transparent and fading in.
    void startIn();
    Step step();
    // A close request: true when the window may go (the fade-out is over);
    // otherwise the fade turns around at the level reached and the caller
    // runs the timer.
    bool requestClose();

private:
    bool m_fadingIn = true;
    std::int16_t m_level = 0;
    bool m_outFinished = false;
};

} // namespace calvenne::window
