/*
 * Checks the gradient fills on a canvas pre-filled with a marker colour, so each test can tell
 * drawn pixels from untouched ones. Two-colour fills take a direction, two colours and a rectangle
 * whose right and bottom edges are exclusive. InterpolateRun makes the colour steps. The
 * four-colour fill blends corner colours and must draw the same pixels whether called directly or
 * through the control.
 */
#include "GradientPrimitives.h"
#include "BarTestSupport.h"
#include "ColourChannels.h"

#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace calvenne::progressbar;
using namespace GradientPrimitives;
using ColourChannels::rgb;

namespace {

// No case paints this colour, so a pixel that still holds it was not drawn.
const QColor kUntouched(1, 2, 3);

QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kUntouched);
    return image;
}

// ColourTriple stores blue, green and red in that order; this helper takes them as red, green,
// blue.
ColourTriple triple(int r, int g, int b)
{
    return {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(r)};
}

// Direction 0 runs left to right over x 1 to 5 and y 0 to 1, with the far ends exclusive. That
// gives four columns and a step of 255 / 4 = 63.75, truncated to 63, 127 and 191.
TEST(GradientTwoColour, LeftToRightStopsShortOfTheEndColourAtTheExclusiveRightEdge)
{
    QImage image = canvas(6, 2);
    GradientTwoColour(image, 0, 0x000000, 0xFFFFFF, 1, 0, 5, 1);

    // Four columns 1..4 at 0, 1/4, 2/4, 3/4 of the way, truncated.
    EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(2, 0), QColor(63, 63, 63));
    EXPECT_EQ(image.pixelColor(3, 0), QColor(127, 127, 127));
    EXPECT_EQ(image.pixelColor(4, 0), QColor(191, 191, 191));
    EXPECT_EQ(image.pixelColor(0, 0), kUntouched);
    EXPECT_EQ(image.pixelColor(5, 0), kUntouched);
    EXPECT_EQ(image.pixelColor(2, 1), kUntouched);
}

TEST(GradientTwoColour, TopToBottomShadesEachChannelOnItsOwn)
{
    QImage image = canvas(2, 4);
    // red 200 -> 0, green 0 -> 90, blue constant 250 (which survives the 16-bit
    // vertex channels that pass through negative values).
    GradientTwoColour(image, 1, rgb(200, 0, 250), rgb(0, 90, 250), 0, 0, 2, 3);

    EXPECT_EQ(image.pixelColor(0, 0), QColor(200, 0, 250));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(133, 30, 250));
    EXPECT_EQ(image.pixelColor(0, 2), QColor(66, 60, 250));
    EXPECT_EQ(image.pixelColor(0, 3), kUntouched);
}

// Each of these calls must leave the canvas exactly as filled.
TEST(GradientTwoColour, DrawsNothingForAnEmptyRectangleOrAnUnknownDirection)
{
    QImage image = canvas(4, 4);
    GradientTwoColour(image, 1, 0, 0xFFFFFF, 2, 0, 2, 4); // zero width
    GradientTwoColour(image, 0, 0, 0xFFFFFF, 0, 3, 4, 3); // zero height
    GradientTwoColour(image, 2, 0, 0xFFFFFF, 0, 0, 4, 4); // no such mode
    EXPECT_EQ(image, canvas(4, 4));
}

// The rectangle is 8 columns wide but starts at x -4. Its steps are taken over the whole width, so
// visible column 0 already holds the colour from halfway along.
TEST(GradientTwoColour, ClippingKeepsTheColoursOfTheWholeRectangle)
{
    QImage wide = canvas(8, 1);
    GradientTwoColour(wide, 0, 0, 0xFFFFFF, -4, 0, 4, 1);
    QImage reference = canvas(8, 1);
    GradientTwoColour(reference, 0, 0, 0xFFFFFF, 0, 0, 8, 1);
    // Columns 0..3 of the clipped fill are columns 4..7 of the full one.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(wide.pixelColor(x, 0), reference.pixelColor(x + 4, 0)) << "x=" << x;
}

// A count of 4 gives five colours, with both ends included. Blue steps by 2.5, so 2.5 goes to 2
// and 7.5 goes to 8.
TEST(InterpolateRun, RoundsHalfStepsToEven)
{
    const auto run = InterpolateRun(4, triple(0, 0, 0), triple(255, 5, 10));
    ASSERT_EQ(run.size(), 5u);
    // red steps 63.75: 63.75 -> 64, 127.5 -> 128, 191.25 -> 191
    // green steps 1.25: 1.25 -> 1, 2.5 -> 2, 3.75 -> 4
    EXPECT_EQ(run[0], triple(0, 0, 0));
    EXPECT_EQ(run[1], triple(64, 1, 2));
    EXPECT_EQ(run[2], triple(128, 2, 5));
    EXPECT_EQ(run[3], triple(191, 4, 8));
    EXPECT_EQ(run[4], triple(255, 5, 10));
}

TEST(InterpolateRun, CountZeroIsTheFirstColourAlone)
{
    const auto run = InterpolateRun(0, triple(9, 8, 7), triple(1, 2, 3));
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0], triple(9, 8, 7));
}

// A 2 x 2 blend of the corners black, red 200, green 200 and grey 200. Pixel (1,1) is halfway both
// ways: red (0 + 200 + 0 + 200) / 4 = 100, green 100, and blue 200 / 4 = 50. The pure corner
// colours would sit at column or row 2, which is not drawn.
TEST(DrawGradientFourColour, NeverDrawsTheBottomAndRightCornerColours)
{
    QImage image = canvas(4, 3);
    DrawGradientFourColour(image, 0, 0, 2, 2, rgb(0, 0, 0), rgb(200, 0, 0), rgb(0, 200, 0),
                           rgb(200, 200, 200));

    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(100, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 1), QColor(0, 100, 0));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(100, 100, 50));
    EXPECT_EQ(image.pixelColor(2, 0), kUntouched);
    EXPECT_EQ(image.pixelColor(0, 2), kUntouched);
}

// With one row only the top corners matter. Blue goes from 0 to 30 over three columns, giving 0,
// 10 and 20, and the bottom colours never show.
TEST(DrawGradientFourColour, HeightOneIsTheTopRowGradient)
{
    QImage image = canvas(3, 2);
    DrawGradientFourColour(image, 0, 0, 3, 1, rgb(0, 0, 0), rgb(0, 0, 30), rgb(255, 0, 0),
                           rgb(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 0, 10));
    EXPECT_EQ(image.pixelColor(2, 0), QColor(0, 0, 20));
    EXPECT_EQ(image.pixelColor(0, 1), kUntouched);
}

// A zero height draws nothing, while a negative height or a zero width throws
// std::invalid_argument out to the caller.
TEST(DrawGradientFourColour, SizesThatCannotBeRunFailToTheCaller)
{
    QImage image = canvas(3, 3);
    DrawGradientFourColour(image, 0, 0, 3, 0, 0, 0, 0, 0); // no rows: nothing drawn
    EXPECT_EQ(image, canvas(3, 3));
    EXPECT_THROW(DrawGradientFourColour(image, 0, 0, 3, -1, 0, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(DrawGradientFourColour(image, 0, 0, 0, 2, 0, 0, 0, 0), std::invalid_argument);
}

// The control's member must produce the same pixels as the free function for the same arguments.
TEST(DrawGradientFourColour, IsOfferedByTheControl)
{
    const auto bar = makeBar();
    QImage viaControl = canvas(5, 5);
    bar->DrawGradientFourColour(viaControl, 1, 1, 3, 3, rgb(10, 20, 30), rgb(40, 50, 60),
                                rgb(70, 80, 90), rgb(100, 110, 120));
    QImage direct = canvas(5, 5);
    DrawGradientFourColour(direct, 1, 1, 3, 3, rgb(10, 20, 30), rgb(40, 50, 60), rgb(70, 80, 90),
                           rgb(100, 110, 120));
    EXPECT_EQ(viaControl, direct);
}

} // namespace
