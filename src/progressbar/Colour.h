#pragma once

#include <cstdint>

// Colours travel as 32-bit values laid out 0x00BBGGRR (red in the low byte),
// the layout the colour picker, the swatches and the saved design use.
using Colour = std::uint32_t;
