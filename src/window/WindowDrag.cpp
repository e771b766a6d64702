/*
 * Keeps the pressed point from press to release, so that each move can place the window.
 */
#include "WindowDrag.h"

namespace calvenne::window {

void WindowDrag::press(QPoint position)
{
    m_dragging = true;
    m_start = position;
}

std::optional<QPoint> WindowDrag::move(QPoint position, QPoint windowTopLeft) const
{
    if (!m_dragging)
        return std::nullopt;
    // Example: pressed at (10,10), pointer now at (15,12), window at (100,100) gives (105,102).
    return position - m_start + windowTopLeft;
}

void WindowDrag::release()
{
    m_dragging = false;
}

} // namespace calvenne::window
