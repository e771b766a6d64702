/*
 * Steps the window's opacity once per timer tick: up by 3 to 255 while fading in, and down by 2 to
 * 0 once a close request turns it around. Reaching 0 marks the fade-out finished, so the next
 * close request goes through.
 */
#include "FadeState.h"

namespace calvenne::window {

void FadeState::startIn()
{
    m_fadingIn = true;
    m_level = 0;
}

FadeState::Step FadeState::step()
{
    if (m_fadingIn) {
        // From 0, exactly 85 ticks reach 255.
        m_level = std::int16_t(m_level + 3);
        if (m_level >= 255) {
            m_level = 255;
            return {Step::Action::ShowAndStop, m_level};
        }
        return {Step::Action::Show, m_level};
    }
    m_level = std::int16_t(m_level - 2);
    if (m_level > 0)
        return {Step::Action::Show, m_level};
    m_level = 0;
    m_outFinished = true;
    return {Step::Action::Unload, 0};
}

bool FadeState::requestClose()
{
    if (m_outFinished)
        return true;
    m_fadingIn = false;
    return false;
}

} // namespace calvenne::window
