#pragma once

#include "SheetContext.h"

#include <QRectF>

class QPainter;
class QPaintDevice;

namespace calvenne::render {

// Lays out and draws a text frame in its box (device pixels, before the
// shape's rotation, which the painter carries): insets, vertical anchor,
// wrapping; per paragraph alignment, indents, bullets and spacing; per run
// font, size, style and colour, inherited through the master's text styles.
class TextPainter {
public:
    // `device` gives the resolution that point sizes are measured in.
    TextPainter(const SheetContext &context, const QPaintDevice &device, double pixelsPerEmu)
        : m_context(context), m_device(device), m_pixelsPerEmu(pixelsPerEmu)
    {
    }

    void draw(QPainter &painter, const deck::TextBody &body, const QRectF &box) const;
    // How tall the text is laid out in a box `width` pixels wide, insets
    // included.
    double heightFor(const deck::TextBody &body, double width) const;

private:
    // Lays the text out and, given a painter, draws it; the height of the
    // laid-out text without insets.
    double layOut(QPainter *painter, const deck::TextBody &body, const QRectF &box) const;

    const SheetContext &m_context;
    const QPaintDevice &m_device;
    double m_pixelsPerEmu;
};

} // namespace calvenne::render
