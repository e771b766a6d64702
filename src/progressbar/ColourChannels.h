#pragma once

#include "Colour.h"

#include <cstdint>

namespace calvenne::progressbar {

// Channel arithmetic shared by the bar's drawing and its gradient methods.
// The roundings are deliberate: every "nearest" rounds halves to the even
// neighbour, and GreyOf rounds its intermediate channels, so its grey is not
// the plain average (200,200,200 becomes 201).
namespace ColourChannels {

// Rounds to the nearest integer, halves to the even neighbour (8.5 -> 8, 9.5 -> 10).
int nearest(double x);

int RedOf(Colour c);
int GreenOf(Colour c);
int BlueOf(Colour c);

// Builds a colour from channel values, clamping each channel into 0..255.
Colour rgb(int red, int green, int blue);

// The greyed-out form of a colour: all three channels set to one level.
Colour GreyOf(Colour c);

// Each channel moved by n, as an absolute value, saturating at 255.
Colour OffsetColour(Colour c, int n);

// The 16-bit channel value (0..65535) reinterpreted with the same bits as signed.
std::int16_t ToSigned16(int value);

// a / b in single precision, or 0 when either operand is 0.
float SafeDivide(int a, int b);

} // namespace ColourChannels

} // namespace calvenne::progressbar
