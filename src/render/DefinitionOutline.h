#pragma once

#include "ShapeOutline.h"

#include <QSizeF>

namespace calvenne::render {

// Works out an outline definition for a shape of `size` (any unit; the
// definition's formulas take the shape's size in EMU): its adjust values
// replaced by `adjust` where the names agree, its paths placed in the
// rectangle from (0, 0) to `size`, and its text rectangle (the whole shape
// where it names none). Every coordinate is a finite number near the shape.
ShapeOutline outlineOfDefinition(const deck::ShapeDefinition &definition,
                                 const std::vector<deck::GeometryGuide> &adjust,
                                 const QSizeF &size);

} // namespace calvenne::render
