/*
 * Checks the colour helpers that the bar drawing relies on: channels unpacked from a Colour, a
 * grey level made from them, saturating offsets, half-to-even rounding, 16-bit reinterpretation,
 * and a division that gives zero for a zero operand.
 */
#include "ColourChannels.h"

#include <gtest/gtest.h>

using namespace calvenne::progressbar;
using namespace ColourChannels;

namespace {

struct GreyCase {
    const char *name;
    Colour colour;
    int expectedLevel;
};

class GreyOfTest : public ::testing::TestWithParam<GreyCase> {};

// GreyOf must repeat one level in all three channels; only that level differs from case to case.
TEST_P(GreyOfTest, GivesOneLevelOnAllChannels)
{
    const auto &c = GetParam();
    EXPECT_EQ(GreyOf(c.colour), rgb(c.expectedLevel, c.expectedLevel, c.expectedLevel));
}

// The rounded intermediate channels make the grey differ from the plain average.
INSTANTIATE_TEST_SUITE_P(Cases, GreyOfTest,
                         ::testing::Values(GreyCase{"LightGreyRoundsUp", rgb(200, 200, 200), 201},
                                           GreyCase{"WhiteStaysWhite", rgb(255, 255, 255), 255},
                                           GreyCase{"Black", 0, 0},
                                           GreyCase{"ThemeNineOutline", rgb(188, 184, 188), 187},
                                           GreyCase{"ThemeNineBar", rgb(26, 228, 26), 94},
                                           GreyCase{"Navy", 0x800000, 43},
                                           // Red exactly 128 lifts green only when green is odd.
                                           GreyCase{"RedHalfGreenEven", rgb(128, 4, 0), 44},
                                           GreyCase{"RedHalfGreenOdd", rgb(128, 5, 0), 45},
                                           GreyCase{"RedAboveHalf", rgb(129, 4, 0), 45},
                                           // Green and red above half lift blue.
                                           GreyCase{"BlueLifted", rgb(0, 129, 1), 44}),
                         [](const auto &info) { return std::string(info.param.name); });

// Red is the low byte: 0x64 is 100, 0xC8 is 200 and 0xFA is 250, and the top 0x80 byte plays no
// part.
TEST(ColourChannels, ChannelsComeFromTheLowThreeBytes)
{
    const Colour c = 0x80FAC864; // a high byte is ignored by the channels
    EXPECT_EQ(RedOf(c), 100);
    EXPECT_EQ(GreenOf(c), 200);
    EXPECT_EQ(BlueOf(c), 250);
}

// Each channel gets the offset and is capped at 255. A negative result turns positive, so 10 - 50
// gives 40 and 0 - 50 gives 50.
TEST(ColourChannels, OffsetColourSaturatesAndTakesAbsoluteValues)
{
    EXPECT_EQ(OffsetColour(rgb(100, 200, 250), 80), rgb(180, 255, 255));
    EXPECT_EQ(OffsetColour(0, 180), rgb(180, 180, 180));
    EXPECT_EQ(OffsetColour(rgb(10, 60, 0), -50), rgb(40, 10, 50));
}

// Halves go to the even neighbour: 8.5 to 8, 9.5 to 10 and -0.5 to 0. Other values go to the
// nearest integer.
TEST(ColourChannels, NearestRoundsHalvesToEven)
{
    EXPECT_EQ(nearest(8.5), 8);
    EXPECT_EQ(nearest(9.5), 10);
    EXPECT_EQ(nearest(-0.5), 0);
    EXPECT_EQ(nearest(1.63), 2);
    EXPECT_EQ(nearest(81.5), 82);
}

// The low 16 bits are read as two's complement, so 0x8000 is -32768 and 0xFF00 is -256.
TEST(ColourChannels, ToSigned16KeepsTheBits)
{
    EXPECT_EQ(ToSigned16(0), 0);
    EXPECT_EQ(ToSigned16(0x7FFF), 32767);
    EXPECT_EQ(ToSigned16(0x8000), -32768);
    EXPECT_EQ(ToSigned16(0xFF00), -256);
}

// Zero in either operand gives 0 instead of a division by zero; otherwise the result is the float
// quotient.
TEST(ColourChannels, SafeDivideIsZeroForAZeroOperand)
{
    EXPECT_EQ(SafeDivide(0, 5), 0.0f);
    EXPECT_EQ(SafeDivide(5, 0), 0.0f);
    EXPECT_EQ(SafeDivide(1, 3), 1.0f / 3.0f);
    EXPECT_EQ(SafeDivide(-255, 4), -63.75f);
}

} // namespace
