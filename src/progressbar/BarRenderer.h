#pragma once

class QImage;

namespace calvenne::progressbar {

struct BarGeometry;
struct BarPaintState;

// Paints a worked-out drawing into the back buffer: cleared surface, gradient
// bands, one-pixel rounded outline, caption copies.
namespace BarRenderer {

void paint(QImage &target, const BarPaintState &state, const BarGeometry &geometry);

} // namespace BarRenderer

} // namespace calvenne::progressbar
