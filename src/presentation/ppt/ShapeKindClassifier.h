#pragma once

#include "DeckModel.h"

#include <QtGlobal>

#include <optional>

namespace calvenne::ppt {

// What a shape's records say about it, as far as its kind goes.
struct ShapeFacts {
    quint16 shapeType = 0; // OfficeArtFSP instance (MSOSPT)
    quint32 fspFlags = 0;
    bool isPlaceholder = false;
    // Set when the shape shows an external object (ExObjRefAtom).
    std::optional<deck::ShapeModel::Kind> externalObjectKind;
};

deck::ShapeModel::Kind classifyShape(const ShapeFacts &facts);

// Kinds whose shapes have a text frame (an empty one reads as "").
bool hasTextFrame(deck::ShapeModel::Kind kind);

// MSOSPT values of the WordArt text effects.
bool isWordArt(quint16 shapeType);

} // namespace calvenne::ppt
