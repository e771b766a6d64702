#pragma once

#include "ShapeOutline.h"
#include "SheetContext.h"

#include <QPen>

class QPainter;

namespace calvenne::render {

// Fills the parts of a shape's outline that are filled, each lighter or
// darker as its path asks (the shaded faces of a cube or a folded corner).
void paintOutlineFill(QPainter &painter, const ShapeOutline &outline, const deck::Fill &fill,
                      const SheetContext &context);

// Strokes the parts that are stroked with `pen`, with the arrowheads `line`
// asks for at the open ends: the start of the first stroked part, the end
// of the last. Heads are sized from the line's width, `pixelsPerEmu` to the
// device.
void paintOutlineLine(QPainter &painter, const ShapeOutline &outline, const deck::Line &line,
                      const QPen &pen, double pixelsPerEmu);

} // namespace calvenne::render
