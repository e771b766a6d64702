#pragma once

#include "ShapeOutline.h"

namespace calvenne::render {

// The outline of a binary format shape type that no preset draws the way
// the binary format does, in a rectangle, with its adjust values (21600 is
// the whole width or height); and a freeform's own path. Nothing for other
// types (ShapeTypePresets.h draws most through presets).
std::optional<ShapeOutline> outlineOfShapeType(const deck::Geometry &geometry, const QRectF &rect);

} // namespace calvenne::render
