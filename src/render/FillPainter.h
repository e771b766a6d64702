#pragma once

#include "SheetContext.h"

#include <QPainterPath>

class QPainter;

namespace calvenne::render {

// Fills an outline (a shape's or the whole slide's) as the model's fill
// says: solid, gradient or picture, with transparency.
void paintFill(QPainter &painter, const deck::Fill &fill, const QPainterPath &outline,
               const SheetContext &context);

// Draws a picture of the deck into a rectangle, cut as `crop` says (the
// share of each side left out). Nothing for a picture that cannot be decoded.
void paintPicture(QPainter &painter, int picture, const QMarginsF &crop, const QRectF &target,
                  const SheetContext &context,
                  const std::optional<deck::ColourRef> &transparentColour = std::nullopt);

} // namespace calvenne::render
