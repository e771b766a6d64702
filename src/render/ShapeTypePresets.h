#pragma once

#include "DeckModel.h"

#include <QRectF>

#include <optional>

namespace calvenne::render {

// The DrawingML preset that draws a binary format shape type, with the
// shape's adjust values (or the type's defaults where it stores none)
// turned into the preset's: the binary format counts in 21600ths of the
// width or height, the presets mostly in 100000ths of the shorter side,
// and the formulas that take one to the other are given as adjust values.
struct TypePreset {
    QString preset;
    std::vector<deck::GeometryGuide> adjust;
    // The box the preset is drawn in, given the shape's: an arc's shape
    // holds only the quarter of its ellipse that the preset puts in the
    // top right of its box.
    bool quarterOfEllipse = false;

    QRectF box(const QRectF &shape) const;
};

// Nothing for a type without a preset that draws it, and for one whose
// adjust values we cannot carry over when the shape stores some.
std::optional<TypePreset> presetForShapeType(const deck::Geometry &geometry);

} // namespace calvenne::render
