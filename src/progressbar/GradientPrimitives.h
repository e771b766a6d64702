#pragma once

#include "Colour.h"

#include <cstdint>
#include <vector>

class QImage;

namespace calvenne::progressbar {

// The two gradient fills the bar offers publicly. Both write straight into a
// 32-bit image so the result is exact to the pixel and cheap enough to run on
// every step of the progress pacing.
namespace GradientPrimitives {

// One 24-bit pixel in the byte order of a device-independent bitmap row.
struct ColourTriple {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    friend bool operator==(const ColourTriple &, const ColourTriple &) = default;
};

ColourTriple tripleOf(Colour c);

// count + 1 colours from first to last, each channel stepped by a
// single-precision step and rounded half to even. count 0 gives just first.
std::vector<ColourTriple> InterpolateRun(int count, ColourTriple first, ColourTriple last);

// Fills the rectangle with edges Left, Top, Width (right) and Height (bottom);
// right and bottom are exclusive. Direction 0 runs the gradient left to right,
// 1 top to bottom; the colour would reach EndColor on the far (excluded) edge,
// as the platform's two-vertex rectangle gradient does. Any other Direction
// draws nothing.
void GradientTwoColour(QImage &hDC, int Direction, Colour StartColor, Colour EndColor, int Left,
                       int Top, int Width, int Height);

// Fills the Width x Height rectangle at (Left, Top) with a bilinear gradient,
// row by row. The bottom and right corner colours are approached but never
// drawn exactly. Height 0 draws nothing; a negative Height, or a Width below 1
// with rows to draw, throws std::invalid_argument.
void DrawGradientFourColour(QImage &ObjectHDC, int Left, int Top, int Width, int Height,
                            Colour TopLeftColour, Colour TopRightColour, Colour BottomLeftColour,
                            Colour BottomRightColour);

} // namespace GradientPrimitives

} // namespace calvenne::progressbar
