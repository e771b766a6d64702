#pragma once

#include "SheetContext.h"

#include <QRectF>

class QPainter;
class QPaintDevice;

namespace calvenne {

// Lays out and draws a text frame in its box (device pixels, before the
// shape's rotation, which the painter carries): insets, vertical anchor,
// wrapping; per paragraph alignment, indents, bullets and spacing; per run
// font, size, style and colour, inherited through the master's text styles.
class TextPainter {
public:
    // `device` gives the resolution that point sizes are measured in.
    TextPainter(const SheetContext &context, const QPaintDevice &device, double pixelsPerEmu)
        : m_context(context), m_device(device), m_pixelsPerEmu(pixelsPerEmu) {}

    void draw(QPainter &painter, const TextBody &body, const QRectF &box) const;

private:
    const SheetContext &m_context;
    const QPaintDevice &m_device;
    double m_pixelsPerEmu;
};

} // namespace calvenne
