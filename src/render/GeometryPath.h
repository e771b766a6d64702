#pragma once

#include "DeckModel.h"

#include <QPainterPath>
#include <QRectF>

#include <optional>

namespace calvenne {

// The outline of a shape type in a rectangle: the common types, with their
// adjust values (21600 is the whole width or height, as the binary format
// counts them). Nothing for a type we do not draw: that shape's outline is
// left out, its text is still drawn.
struct ShapeOutline {
    QPainterPath path;
    bool open = false;   // a line: stroked, never filled
};

std::optional<ShapeOutline> outlineOf(const Geometry &geometry, const QRectF &rect);

} // namespace calvenne
