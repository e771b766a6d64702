/*
 * Builds the window region: empty when there is no area, a plain rectangle for corner ellipses of
 * size 0 or 1, and otherwise a rounded-rectangle polygon.
 */
#include "WindowShape.h"

#include <QPainterPath>
#include <QPolygon>

#include <cstdlib>

namespace calvenne::progressbar {

namespace WindowShape {

QRegion roundedRect(int right, int bottom, int cornerEllipse)
{
    if (right <= 0 || bottom <= 0)
        return {};
    // A negative ellipse size is treated as its magnitude.
    const int ellipse = std::abs(cornerEllipse);
    if (ellipse <= 1)
        return QRegion(0, 0, right, bottom);
    QPainterPath path;
    // The radius is half the ellipse size; an ellipse of 10 gives corners of radius 5.
    path.addRoundedRect(QRectF(0, 0, right, bottom), ellipse / 2.0, ellipse / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

} // namespace WindowShape

} // namespace calvenne::progressbar
