/*
 * Checks encodeJpeg by decoding its output again with Qt's own JPEG reader. The colours of a
 * striped image must come back from each of four pixel formats. A resolution set on the image must
 * be read back from the file. A lower quality must give fewer bytes for the same noisy image.
 */
#include "JpegEncoding.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace calvenne::render {
namespace {

// Thirds of red, green and blue, side by side.
QImage stripes(QImage::Format format)
{
    // The stripes are drawn once in RGB32 and converted to the asked-for format at the end, so
    // every format holds the same three colours.
    QImage image(96, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x < 32 ? 0xFFFF0000 : x < 64 ? 0xFF00FF00 : 0xFF0000FF);
    }
    return image.convertToFormat(format);
}

bool near(QRgb a, QRgb b)
{
    // JPEG is lossy, so each channel may differ by up to 12 of 255 from what was drawn.
    constexpr int kSlack = 12;
    return std::abs(qRed(a) - qRed(b)) <= kSlack && std::abs(qGreen(a) - qGreen(b)) <= kSlack
           && std::abs(qBlue(a) - qBlue(b)) <= kSlack;
}

// Slides come as 32-bit pixels, read in place; other formats are converted.
// Either way each colour must come back as itself, not with its channels
// swapped.
TEST(JpegEncodingTest, KeepsColoursOfEveryPixelFormat)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                        QImage::Format_RGB888, QImage::Format_Indexed8}) {
        const QImage decoded = QImage::fromData(encodeJpeg(stripes(format), 90), "JPEG");
        ASSERT_EQ(decoded.size(), QSize(96, 32)) << format;
        // The samples at x = 16, 48 and 80 are the middles of the 32-pixel thirds, on the middle
        // row, away from the edges where JPEG blurs one colour into the next.
        EXPECT_TRUE(near(decoded.pixel(16, 16), 0xFF0000)) << format;
        EXPECT_TRUE(near(decoded.pixel(48, 16), 0x00FF00)) << format;
        EXPECT_TRUE(near(decoded.pixel(80, 16), 0x0000FF)) << format;
    }
}

TEST(JpegEncodingTest, WritesTheResolutionAndFollowsTheQuality)
{
    QImage image = stripes(QImage::Format_RGB32);
    // 150 dots per inch is about 5905.5 dots per metre, stored as 5906; reading it back times
    // 0.0254 and rounding gives 150 again.
    image.setDotsPerMeterX(qRound(150 / 0.0254));
    image.setDotsPerMeterY(qRound(150 / 0.0254));
    const QImage decoded = QImage::fromData(encodeJpeg(image, 90), "JPEG");
    EXPECT_EQ(qRound(decoded.dotsPerMeterX() * 0.0254), 150);
    EXPECT_EQ(qRound(decoded.dotsPerMeterY() * 0.0254), 150);

    QImage noise(256, 256, QImage::Format_RGB32);
    // A fixed seed makes the noise the same on every run; noise compresses poorly, so quality
    // changes the size clearly.
    std::srand(7);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(std::rand() % 256, std::rand() % 256, std::rand() % 256));
    }
    EXPECT_LT(encodeJpeg(noise, 30).size(), encodeJpeg(noise, 90).size());
}

} // namespace
} // namespace calvenne::render
