#pragma once

#include <cstdint>

namespace calvenne::progressbar {

// Colours travel as 32-bit values laid out 0x00BBGGRR (red in the low byte),
// the layout the colour picker, the swatches and the saved design use.
using Colour = std::uint32_t;

} // namespace calvenne::progressbar
