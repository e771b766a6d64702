#pragma once

#include <QRegion>

namespace calvenne::progressbar {

// The control's window shape: a rectangle from (0, 0) to (right, bottom),
// exclusive, whose corners are cut by an ellipse of the given width and height.
namespace WindowShape {

QRegion roundedRect(int right, int bottom, int cornerEllipse);

} // namespace WindowShape

} // namespace calvenne::progressbar
