#pragma once

#include <QRect>

namespace calvenne::window {

// The window's design is kept in twips, as it was laid out; the screen has 15
// twips to a pixel. Every place in the design is a whole number of pixels.
inline constexpr int kTwipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return twips / kTwipsPerPixel;
}

constexpr QRect pixelRect(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

} // namespace calvenne::window
