#pragma once

#include <QImage>

namespace calvenne::window {

// The picture with its outline antialiased, for a window whose transparent
// pixels show the desktop through a compositor. The picture's own alpha is
// 1-bit (a GIF's transparent colour); its outline is taken to run through the
// middle between opaque and transparent pixel centres, so that a straight
// edge stays sharp and each step of a rounded one is cut at a slant. A pixel
// is as opaque as that outline covers it; one the outline reaches outside the
// picture takes the colour of an opaque neighbour.
QImage withSmoothEdge(const QImage &picture);

} // namespace calvenne::window
