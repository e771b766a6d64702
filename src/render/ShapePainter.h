#pragma once

#include "ShapeOutline.h"
#include "SheetContext.h"

#include <QTransform>

#include <optional>
#include <vector>

class QPainter;
class QPainterPath;
class QPaintDevice;

namespace calvenne::render {

// Draws one shape of the model and, for a group or a table, its members:
// shadow, outline with fill and line, picture, then text; rotation and flips about
// the shape's centre. `mapping` takes the shape's anchor (in its parent's
// coordinates) to device pixels. A shape far off any slide is left out;
// one whose place is not a number throws AutomationError.
class ShapePainter {
public:
    ShapePainter(const SheetContext &context, const QPaintDevice &device, double pixelsPerEmu)
        : m_context(context), m_device(device), m_pixelsPerEmu(pixelsPerEmu)
    {
    }

    void draw(QPainter &painter, const deck::ShapeModel &shape, const QTransform &mapping) const;

private:
    void drawMembers(QPainter &painter, const deck::ShapeModel &group, const QRectF &rect) const;
    void drawLeaf(QPainter &painter, const deck::ShapeModel &shape, const QRectF &rect) const;
    // A table's members with its rows grown to hold their text, as the
    // presentation program lays tables out; nothing when none grows.
    std::optional<std::vector<deck::ShapeModel>> withRowsGrown(const deck::ShapeModel &table) const;

    void drawShadow(QPainter &painter, const deck::ShapeModel &shape, const QRectF &rect,
                    const ShapeOutline *outline) const;

    const SheetContext &m_context;
    const QPaintDevice &m_device;
    double m_pixelsPerEmu;
};

} // namespace calvenne::render
