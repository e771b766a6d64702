#pragma once

#include "Colour.h"
#include "Palette.h"

#include <QFont>
#include <QRgb>
#include <QString>

namespace calvenne::progressbar {

// Everything one drawing needs, copied out of the control so that the
// geometry and the painting never reach back into the widget.
struct BarPaintState {
    float width = 0.0f;  // client width in pixels
    float height = 0.0f; // client height in pixels
    int value = 0;
    int max = 0;
    int roundedValue = 0;
    bool enabled = true;
    int orientation = 1;
    int textStyle = 0;
    int textAlignment = 0;
    int textEffect = 0;
    QString text;
    Colour textForeColor = 0;
    Colour textEffectColor = 0;
    QFont font;
    Palette palette;     // already themed and, when disabled, greyed
    QRgb background = 0; // the surface's cleared colour (button face)
};

} // namespace calvenne::progressbar
