#pragma once

#include "WordProcessor.h"

namespace calvenne::state {

// How the headings of a word-processor document are coloured.
enum class HeadingColouring { Single, Gradient };

// The fronts set it; the word-processor writer colours its headings by it.
// Colours are 0x00BBGGRR.
struct HeadingStyle {
    HeadingColouring Headings = HeadingColouring::Single;
    automation::WordColor TitleColor = 0xFF98CC;
    automation::WordColor GradientColor1 = 0x00FFFF;
    automation::WordColor GradientColor2 = 0xFF8080;
};

} // namespace calvenne::state
