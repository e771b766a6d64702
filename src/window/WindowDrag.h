#pragma once

#include <QPoint>

#include <optional>

namespace calvenne::window {

// Dragging the window by its picture, with any mouse button: the point that
// was pressed stays under the pointer. Positions are in pixels, the press
// and moves relative to the picture, the window's place on the screen.
class WindowDrag {
public:
    void press(QPoint position);
    // Where the window goes for a move, or nothing when no button is held.
    std::optional<QPoint> move(QPoint position, QPoint windowTopLeft) const;
    void release();

private:
    bool m_dragging = false;
    QPoint m_start;
};

} // namespace calvenne::window
