#pragma once

#include "HeadingStyle.h"

namespace calvenne::frontend {

// How a run colours its headings: the option pair and the three swatch
// colours, 0x00BBGGRR.
struct HeadingChoice {
    state::HeadingColouring headings = state::HeadingColouring::Single;
    automation::WordColor title = 0;
    automation::WordColor gradientFrom = 0;
    automation::WordColor gradientTo = 0;

    // The colours a new HeadingStyle starts with. Both fronts take their
    // defaults from here (the window's swatches, the command line's options),
    // so the values are written only once, in HeadingStyle.
    static HeadingChoice initial();

    void applyTo(state::HeadingStyle &style) const;

    friend bool operator==(const HeadingChoice &, const HeadingChoice &) = default;
};

} // namespace calvenne::frontend
