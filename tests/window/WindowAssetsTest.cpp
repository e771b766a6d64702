/*
 * Checks the window's bundled assets: the background picture's outline, its one-bit alpha and the
 * absence of the colour key on any opaque pixel; the sizes of the two balls and of the icon's
 * images; and the start-up sound, decoded as IMA ADPCM, for its rate and length.
 */
#include "WindowAssets.h"
#include "ImaAdpcmWave.h"
#include "WordColour.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::window;

namespace {

TEST(WindowAssets, BackgroundIsThePanelWithItsTabOnTransparency)
{
    const QImage picture = WindowAssets::background().toImage();
    ASSERT_EQ(picture.size(), QSize(480, 384));
    const auto opaque = [&](int x, int y) { return qAlpha(picture.pixel(x, y)) == 255; };
    // Each pair is the last opaque pixel of one side and the transparent pixel just past it.
    EXPECT_TRUE(opaque(34, 190));
    EXPECT_FALSE(opaque(33, 190));
    EXPECT_TRUE(opaque(447, 190));
    EXPECT_FALSE(opaque(448, 190));
    EXPECT_TRUE(opaque(240, 341));
    EXPECT_FALSE(opaque(240, 342));
    EXPECT_FALSE(opaque(34, 37)) << "rounded corner";
    EXPECT_TRUE(opaque(300, 19)) << "tab";
    EXPECT_FALSE(opaque(200, 19)) << "beside the tab";

    // Every pixel is either fully transparent or fully opaque, and no opaque
    // one has the colour key, which would make a hole in the window.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            ASSERT_TRUE(qAlpha(pixel) == 0 || qAlpha(pixel) == 255) << x << "," << y;
            // Only the low 24 bits, the colour, are compared with the key.
            ASSERT_FALSE(qAlpha(pixel) == 255 && (pixel & 0xFFFFFF) == (kColourKey & 0xFFFFFF))
                << x << "," << y;
        }
}

TEST(WindowAssets, BallsAndIcon)
{
    EXPECT_EQ(WindowAssets::redBall().size(), QSize(15, 15));
    EXPECT_EQ(WindowAssets::greenBall().size(), QSize(15, 15));
    const QList<QSize> sizes = WindowAssets::applicationIcon().availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}}));
}

TEST(WindowAssets, StartupSoundIsAbout1Point7SecondsOfMonoImaAdpcm)
{
    const auto sound = decodeImaAdpcmWave(WindowAssets::startupSound());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sampleRate, 22050);
    // Length is samples over rate: for example 37485 samples at 22050 Hz make 1.7 s.
    const double seconds = double(sound->samples.size()) / sound->sampleRate;
    EXPECT_GT(seconds, 1.6);
    EXPECT_LT(seconds, 1.8);
}

} // namespace
