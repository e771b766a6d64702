#include "SmoothEdge.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace calvenne::window;

namespace {

constexpr QRgb kPanel = 0xFF3366CC;

// A rounded panel as a GIF holds one: opaque, on transparent, no pixel in
// between.
QImage oneBitPanel()
{
    QImage image(60, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kPanel));
    painter.drawRoundedRect(QRect(10, 5, 40, 30), 8, 8);
    return image;
}

TEST(SmoothEdge, BlendsTheRoundedCornersAndKeepsTheStraightEdgesSharp)
{
    const QImage panel = oneBitPanel();
    const QImage smooth = withSmoothEdge(panel).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(smooth.size(), panel.size());

    // Across the middle of each side: fully in, then fully out.
    EXPECT_EQ(qAlpha(smooth.pixel(10, 20)), 255);
    EXPECT_EQ(qAlpha(smooth.pixel(9, 20)), 0);
    EXPECT_EQ(qAlpha(smooth.pixel(49, 20)), 255);
    EXPECT_EQ(qAlpha(smooth.pixel(50, 20)), 0);
    EXPECT_EQ(qAlpha(smooth.pixel(30, 5)), 255);
    EXPECT_EQ(qAlpha(smooth.pixel(30, 4)), 0);
    EXPECT_EQ(qAlpha(smooth.pixel(30, 20)), 255);

    int partial = 0;
    int transparentOnes = 0;
    for (int y = 0; y < smooth.height(); ++y) {
        for (int x = 0; x < smooth.width(); ++x) {
            const QRgb pixel = smooth.pixel(x, y);
            const int alpha = qAlpha(pixel);
            transparentOnes += alpha == 0;
            if (alpha == 0 || alpha == 255)
                continue;
            ++partial;
            // In a corner, in the panel's colour wherever it was outside
            // (as near as a premultiplied pixel of little alpha keeps it).
            EXPECT_TRUE((x < 18 || x > 41) && (y < 13 || y > 26)) << x << "," << y;
            const int kept = 1 + 255 / alpha;
            EXPECT_NEAR(qRed(pixel), qRed(kPanel), kept) << x << "," << y;
            EXPECT_NEAR(qGreen(pixel), qGreen(kPanel), kept) << x << "," << y;
            EXPECT_NEAR(qBlue(pixel), qBlue(kPanel), kept) << x << "," << y;
        }
    }
    EXPECT_GE(partial, 4 * 3) << "each corner has a few blended pixels";
    // Far from the panel nothing shows.
    EXPECT_EQ(qAlpha(smooth.pixel(0, 0)), 0);
    EXPECT_GT(transparentOnes, panel.width() * panel.height() / 3);
}

} // namespace
