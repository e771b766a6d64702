#pragma once

#include "WordProcessor.h"

#include <QColor>

namespace calvenne::window {

// The see-through colour of the window: every pixel of exactly this colour
// is a hole, in sight and to the mouse.
inline constexpr QRgb kColourKey = 0xFFEE0AFB; // RGB(238,10,251)

// Swatch colours are kept as the conversion uses them, 0x00BBGGRR.
inline QColor toQColor(automation::WordColor colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

inline automation::WordColor toWordColor(const QColor &colour)
{
    return automation::WordColor(colour.red()) | automation::WordColor(colour.green()) << 8
           | automation::WordColor(colour.blue()) << 16;
}

} // namespace calvenne::window
