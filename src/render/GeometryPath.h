#pragma once

#include "ShapeOutline.h"

namespace calvenne {

// The outline of a binary format shape type in a rectangle, drawn here for
// the common types, with their adjust values (21600 is the whole width or
// height, as the binary format counts them), and a freeform's own path.
// Nothing for a type not drawn here.
std::optional<ShapeOutline> outlineOfShapeType(const Geometry &geometry, const QRectF &rect);

} // namespace calvenne
