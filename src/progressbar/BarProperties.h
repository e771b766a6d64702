#pragma once

#include "CaptionFont.h"
#include "Colour.h"

#include <QString>

namespace calvenne::progressbar {

// The sixteen persisted properties of the bar, nothing else. A control that
// has been created but neither initialised nor loaded has everything at zero,
// empty or none; in particular Max is 0 until it is first written.
struct BarProperties {
    int Value = 0;
    int Max = 0;
    int Min = 0;
    int RoundedValue = 0;
    bool Enabled = false;
    int Theme = 0;
    int TextStyle = 0;
    int Orientations = 0;
    int TextAlignment = 0;
    QString Text;
    Colour TextEffectColor = 0;
    int TextEffect = 0;
    Colour TextForeColor = 0;
    CaptionFont TextFont;
    Colour PBSCustomeColor1 = 0;
    Colour PBSCustomeColor2 = 0;

    friend bool operator==(const BarProperties &, const BarProperties &) = default;
};

} // namespace calvenne::progressbar
