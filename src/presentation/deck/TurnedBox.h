#pragma once

#include <QRectF>

#include <cmath>

namespace calvenne::deck {

// The deck model keeps a shape turned by 45 to 135 degrees (or 225 to 315)
// by the box it fills once turned, as the binary format stores it; the shape
// itself has width and height the other way round, about the same centre.
// The swap is its own inverse: the .pptx reader uses it to go from the box
// before turning to the model's box, the renderer to go back.
inline QRectF swappedForTurn(const QRectF &box, double rotation)
{
    double turn = std::fmod(rotation, 180.0);
    if (turn < 0)
        turn += 180.0;
    if (turn < 45.0 || turn >= 135.0)
        return box;
    const QPointF centre = box.center();
    return QRectF(centre.x() - box.height() / 2, centre.y() - box.width() / 2, box.height(),
                  box.width());
}

} // namespace calvenne::deck
