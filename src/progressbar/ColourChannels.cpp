#include "ColourChannels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace calvenne::progressbar {

namespace ColourChannels {

int nearest(double x)
{
    // The default floating-point rounding mode is round-half-to-even.
    return static_cast<int>(std::nearbyint(x));
}

int RedOf(Colour c)
{
    return static_cast<int>(c & 0xFFu);
}

int GreenOf(Colour c)
{
    return static_cast<int>((c & 0xFF00u) / 256u);
}

int BlueOf(Colour c)
{
    return static_cast<int>((c & 0xFF0000u) / 65536u);
}

Colour rgb(int red, int green, int blue)
{
    const auto clamp = [](int v) { return static_cast<Colour>(std::clamp(v, 0, 255)); };
    return clamp(red) | (clamp(green) << 8) | (clamp(blue) << 16);
}

Colour GreyOf(Colour c)
{
    // The colour is read as a signed 32-bit number and its channels are taken
    // by division with rounding, not by masking: green and blue pick up the
    // lower channels as a fraction, which is what lifts 200,200,200 to 201.
    const auto value = static_cast<std::int64_t>(static_cast<std::int32_t>(c));
    const auto r = static_cast<double>(value % 256);
    const auto g = static_cast<double>(nearest(static_cast<double>(value % 65536) / 256.0));
    const auto b = static_cast<double>(nearest(static_cast<double>(value) / 65536.0));
    const int level = nearest((r + g + b) / 3.0);
    return rgb(level, level, level);
}

Colour OffsetColour(Colour c, int n)
{
    return rgb(std::abs(RedOf(c) + n), std::abs(GreenOf(c) + n), std::abs(BlueOf(c) + n));
}

std::int16_t ToSigned16(int value)
{
    return static_cast<std::int16_t>(value >= 0x8000 ? value - 0x10000 : value);
}

float SafeDivide(int a, int b)
{
    if (a == 0 || b == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(a) / static_cast<double>(b));
}

} // namespace ColourChannels

} // namespace calvenne::progressbar
