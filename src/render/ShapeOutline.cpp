/*
 * Picks what draws a shape's geometry and places it in device pixels. It tries the shape's own
 * definition, then its named preset, then for a geometry without its own path the preset standing
 * for its binary shape type, and otherwise the shape type's own outline. Definitions are worked
 * out in EMU at the shape's size, then scaled and moved onto the rectangle.
 */
#include "ShapeOutline.h"

#include "DefinitionOutline.h"
#include "GeometryPath.h"
#include "PresetShapes.h"
#include "ShapeTypePresets.h"

#include <QTransform>

namespace calvenne::render {

namespace {

// The definition worked out at the shape's size in EMU, then placed on
// `rect`.
ShapeOutline placed(const deck::ShapeDefinition &definition,
                    const std::vector<deck::GeometryGuide> &adjust, const QRectF &rect,
                    double pixelsPerEmu)
{
    // A 96 by 48 pixel rect at 0.0001 pixels per EMU is worked out at 960000 by 480000 EMU.
    ShapeOutline outline = outlineOfDefinition(definition, adjust, rect.size() / pixelsPerEmu);
    const QTransform toDevice = QTransform::fromScale(pixelsPerEmu, pixelsPerEmu)
                                * QTransform::fromTranslate(rect.left(), rect.top());
    for (OutlinePart &part : outline.parts)
        part.path = toDevice.map(part.path);
    outline.textBox = toDevice.mapRect(outline.textBox);
    return outline;
}

} // namespace

std::optional<ShapeOutline> outlineOf(const deck::Geometry &geometry, const QRectF &rect,
                                      double pixelsPerEmu)
{
    // The size is divided by this factor, so zero or negative gives nothing.
    if (pixelsPerEmu <= 0)
        return std::nullopt;
    if (geometry.custom)
        return placed(*geometry.custom, {}, rect, pixelsPerEmu);
    if (!geometry.preset.isEmpty()) {
        if (const deck::ShapeDefinition *preset = PresetShapes::find(geometry.preset))
            return placed(*preset, geometry.presetAdjust, rect, pixelsPerEmu);
        // A named preset that is not known gives nothing rather than falling back to the shape
        // type.
        return std::nullopt;
    }
    if (geometry.path.empty()) {
        if (const auto typePreset = presetForShapeType(geometry)) {
            if (const deck::ShapeDefinition *preset = PresetShapes::find(typePreset->preset))
                return placed(*preset, typePreset->adjust, typePreset->box(rect), pixelsPerEmu);
        }
    }
    // Reached for a geometry with its own path, or a shape type no preset draws.
    return outlineOfShapeType(geometry, rect);
}

} // namespace calvenne::render
