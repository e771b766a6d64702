/*
 * Softens the outline of a picture whose alpha is treated as on or off. A pixel is opaque when its
 * alpha is at least 128. Pixels away from the outline stay hard: fully opaque or fully
 * transparent. Each outline pixel takes its alpha from 25 subsamples of a bilinearly interpolated
 * opacity mask. Its colour comes from itself, or from an opaque neighbour when it lies outside.
 */
#include "SmoothEdge.h"

#include <algorithm>
#include <cmath>

namespace calvenne::window {

namespace {

// Samples per pixel side where the outline passes.
constexpr int kSamples = 5;

class Opaque {
public:
    explicit Opaque(const QImage &image) : m_image(image) {}

    // Whether the pixel is opaque; beyond the picture's border as at it, so
    // that the border itself is not softened.
    bool at(int x, int y) const
    {
        return qAlpha(m_image.pixel(std::clamp(x, 0, m_image.width() - 1),
                                    std::clamp(y, 0, m_image.height() - 1)))
               >= 128;
    }

    // Opaque 1, transparent 0, interpolated between pixel centres.
    double between(double x, double y) const
    {
        // Pixel centres sit at half coordinates, so (3.5, 7.5) gives across = down = 0 and returns
        // at(3, 7) alone.
        const double u = x - 0.5;
        const double v = y - 0.5;
        const int left = int(std::floor(u));
        const int top = int(std::floor(v));
        const double across = u - left;
        const double down = v - top;
        const auto row = [&](int y) {
            return at(left, y) * (1 - across) + at(left + 1, y) * across;
        };
        return row(top) * (1 - down) + row(top + 1) * down;
    }

    // A pixel is on the outline when any of its eight neighbours differs in opacity from it.
    bool onOutline(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy) != at(x, y))
                    return true;
        return false;
    }

    int coverage(int x, int y) const
    {
        int inside = 0;
        for (int sy = 0; sy < kSamples; ++sy)
            for (int sx = 0; sx < kSamples; ++sx)
                inside += between(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) >= 0.5;
        // The rounding example: 13 of 25 subsamples inside gives (3315 + 12) / 25 = 133.
        return (inside * 255 + kSamples * kSamples / 2) / (kSamples * kSamples);
    }

    QRgb opaqueNeighbour(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy))
                    return m_image.pixel(std::clamp(x + dx, 0, m_image.width() - 1),
                                         std::clamp(y + dy, 0, m_image.height() - 1));
        return 0;
    }

private:
    const QImage &m_image;
};

} // namespace

QImage withSmoothEdge(const QImage &picture)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    const Opaque opaque(source);
    QImage smooth(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const bool inside = opaque.at(x, y);
            if (!opaque.onOutline(x, y)) {
                // The source's partial alpha is discarded here: it becomes full for opaque pixels
                // and zero for the rest.
                smooth.setPixel(x, y, inside ? source.pixel(x, y) | 0xFF000000 : 0);
                continue;
            }
            // An outside outline pixel borrows a neighbour's colour, so its partial alpha does not
            // fade toward the colour of a transparent pixel.
            const QRgb colour = inside ? source.pixel(x, y) : opaque.opaqueNeighbour(x, y);
            smooth.setPixel(x, y, (colour & 0xFFFFFF) | QRgb(opaque.coverage(x, y)) << 24);
        }
    }
    // The pixels were written unpremultiplied, and this converts them to the premultiplied format.
    return smooth.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace calvenne::window
