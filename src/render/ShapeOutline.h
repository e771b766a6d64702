#pragma once

#include "DeckModel.h"

#include <QPainterPath>
#include <QRectF>

#include <optional>
#include <vector>

namespace calvenne::render {

// What is drawn of a shape's geometry: one or more paths, each filled as it
// says (or not at all) and stroked or not, and the box its text goes in.
struct OutlinePart {
    QPainterPath path;
    deck::DefinitionPath::FillMode fill = deck::DefinitionPath::FillMode::Normal;
    bool stroke = true;
};

struct ShapeOutline {
    std::vector<OutlinePart> parts;
    QRectF textBox;
};

// The outline of a shape's geometry in `rect` (device pixels, before the
// shape's rotation and flips): its preset or its own definition worked out
// at the shape's size, which `pixelsPerEmu` gives; else the binary format's
// shape type, through the preset that draws it where there is one. Nothing
// for a geometry we cannot draw: its text still goes in `rect`.
std::optional<ShapeOutline> outlineOf(const deck::Geometry &geometry, const QRectF &rect,
                                      double pixelsPerEmu);

} // namespace calvenne::render
