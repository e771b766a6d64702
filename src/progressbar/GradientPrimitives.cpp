/*
 * Fills rectangles of a QImage with colour gradients. GradientTwoColour turns its two colours into
 * 16-bit vertices, and fillRectGradient paints one blended colour per row or column, clipped to
 * the image. DrawGradientFourColour builds the left and right edge columns with InterpolateRun,
 * then interpolates each row between them and sets the pixels one by one. Both keep to the image's
 * bounds.
 */
#include "GradientPrimitives.h"

#include "ColourChannels.h"

#include <QImage>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace calvenne::progressbar {

namespace GradientPrimitives {

namespace {

using namespace ColourChannels;

// A vertex of the platform's gradient fill: 16-bit channels, 8-bit value in
// the high byte, handed over as signed values with the same bits.
struct GradientVertex {
    int x = 0;
    int y = 0;
    std::int16_t red = 0;
    std::int16_t green = 0;
    std::int16_t blue = 0;
};

GradientVertex vertexOf(int x, int y, Colour c)
{
    // Multiplying by 256 puts the 8-bit channel in the high byte: 200 becomes 51200, which is
    // stored as -14336 with the same bits.
    return {x, y, ToSigned16(RedOf(c) * 256), ToSigned16(GreenOf(c) * 256),
            ToSigned16(BlueOf(c) * 256)};
}

// Channel at pos of len along the gradient, weighted as the platform's fill
// does it on 16-bit channels, then cut down to 8 bits.
int blend(std::int16_t start, std::int16_t end, int pos, int len)
{
    const auto s = static_cast<std::int64_t>(static_cast<std::uint16_t>(start));
    const auto e = static_cast<std::int64_t>(static_cast<std::uint16_t>(end));
    // For example, start 0, end 255, len 4 and pos 1 give 65280 / 4 / 256, which is 63 after
    // truncation. pos stays below len in every caller loop, so the far colour itself is never
    // reached.
    return static_cast<int>((s * (len - pos) + e * pos) / len / 256);
}

QRgb blendRgb(const GradientVertex &a, const GradientVertex &b, int pos, int len)
{
    return qRgb(blend(a.red, b.red, pos, len), blend(a.green, b.green, pos, len),
                blend(a.blue, b.blue, pos, len));
}

bool isThirtyTwoBit(const QImage &image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
           || image.format() == QImage::Format_ARGB32_Premultiplied;
}

void putSpan(QImage &image, int y, int x0, int x1, QRgb colour)
{
    if (isThirtyTwoBit(image)) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The scan line is written directly only for the 32-bit formats, where each pixel is one
        // QRgb; other formats go through setPixel.
        std::fill(line + x0, line + x1, colour);
        return;
    }
    for (int x = x0; x < x1; ++x)
        image.setPixel(x, y, colour);
}

// The rectangle mesh between two vertices, clipped to the image; interpolation
// still runs over the whole unclipped length so clipping never shifts colours.
void fillRectGradient(QImage &image, GradientVertex v0, GradientVertex v1, bool vertical)
{
    // After the swap, v0 is the start along the gradient's direction, so its colour comes first
    // whichever corner the caller passed first.
    if (vertical ? v0.y > v1.y : v0.x > v1.x)
        std::swap(v0, v1);
    const int left = std::min(v0.x, v1.x);
    const int right = std::max(v0.x, v1.x);
    const int top = std::min(v0.y, v1.y);
    const int bottom = std::max(v0.y, v1.y);
    if (left >= right || top >= bottom || image.isNull())
        return;

    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, image.width());
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, image.height());
    if (x0 >= x1 || y0 >= y1)
        return;

    if (vertical) {
        for (int y = y0; y < y1; ++y)
            putSpan(image, y, x0, x1, blendRgb(v0, v1, y - top, bottom - top));
        return;
    }
    // A horizontal gradient is the same on every row, so the row is blended once and copied down.
    std::vector<QRgb> row(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        row[static_cast<std::size_t>(x - x0)] = blendRgb(v0, v1, x - left, right - left);
    for (int y = y0; y < y1; ++y) {
        if (isThirtyTwoBit(image)) {
            std::copy(row.begin(), row.end(), reinterpret_cast<QRgb *>(image.scanLine(y)) + x0);
        } else {
            for (int x = x0; x < x1; ++x)
                image.setPixel(x, y, row[static_cast<std::size_t>(x - x0)]);
        }
    }
}

std::uint8_t channelByte(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

} // namespace

ColourTriple tripleOf(Colour c)
{
    return {static_cast<std::uint8_t>(BlueOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
            static_cast<std::uint8_t>(RedOf(c))};
}

std::vector<ColourTriple> InterpolateRun(int count, ColourTriple first, ColourTriple last)
{
    if (count < 0)
        throw std::invalid_argument("InterpolateRun: negative count");
    // SafeDivide gives a step of 0 when count is 0, so a zero count yields a single entry equal to
    // first.
    const float blueStep = SafeDivide(last.blue - first.blue, count);
    const float greenStep = SafeDivide(last.green - first.green, count);
    const float redStep = SafeDivide(last.red - first.red, count);

    // The count + 1 entries include both ends. For example, count 4 from red 0 to 10 steps by 2.5
    // and rounds to 0, 2, 5, 8, 10, with halves going to even.
    std::vector<ColourTriple> run(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        // The single-precision step is widened before it is scaled, so only
        // the step itself carries single-precision error.
        auto &entry = run[static_cast<std::size_t>(i)];
        entry.blue = channelByte(nearest(static_cast<double>(blueStep) * i + first.blue));
        entry.green = channelByte(nearest(static_cast<double>(greenStep) * i + first.green));
        entry.red = channelByte(nearest(static_cast<double>(redStep) * i + first.red));
    }
    return run;
}

void GradientTwoColour(QImage &hDC, int Direction, Colour StartColor, Colour EndColor, int Left,
                       int Top, int Width, int Height)
{
    if (Direction != 0 && Direction != 1)
        return;
    // Width and Height are used as the far corner's coordinates, which is how BarGeometry's bands
    // pass right and bottom. Direction 1 blends from top to bottom.
    fillRectGradient(hDC, vertexOf(Left, Top, StartColor), vertexOf(Width, Height, EndColor),
                     Direction == 1);
}

void DrawGradientFourColour(QImage &ObjectHDC, int Left, int Top, int Width, int Height,
                            Colour TopLeftColour, Colour TopRightColour, Colour BottomLeftColour,
                            Colour BottomRightColour)
{
    if (Height < 0)
        throw std::invalid_argument("DrawGradientFourColour: negative height");
    const auto leftColumn =
        InterpolateRun(Height, tripleOf(TopLeftColour), tripleOf(BottomLeftColour));
    const auto rightColumn =
        InterpolateRun(Height, tripleOf(TopRightColour), tripleOf(BottomRightColour));
    // The columns are built before the zero-height return, and the width check comes after it, so
    // a zero height never throws for a bad width.
    if (Height == 0)
        return;
    if (Width < 1)
        throw std::invalid_argument("DrawGradientFourColour: width below 1");

    // Rows use column entries 0 to Height - 1, and pixels use row entries up to Width - 1. The
    // bottom and right colours therefore lie one step past the last painted pixel.
    for (int i = 0; i < Height; ++i) {
        const int y = Top + i;
        const auto row = InterpolateRun(Width, leftColumn[static_cast<std::size_t>(i)],
                                        rightColumn[static_cast<std::size_t>(i)]);
        if (y < 0 || y >= ObjectHDC.height())
            continue;
        const int x0 = std::max(Left, 0);
        const int x1 = std::min(Left + Width, ObjectHDC.width());
        for (int x = x0; x < x1; ++x) {
            // Indexing from Left rather than x0 keeps clipped rows at their unclipped colours.
            const auto &p = row[static_cast<std::size_t>(x - Left)];
            ObjectHDC.setPixel(x, y, qRgb(p.red, p.green, p.blue));
        }
    }
}

} // namespace GradientPrimitives

} // namespace calvenne::progressbar
