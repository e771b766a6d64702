/*
 * Checks how Palette fills its colour slots from a theme number and two custom colours. It also
 * checks that a theme it does not know leaves the slots as they were.
 */
#include "Palette.h"
#include "ColourChannels.h"

#include <gtest/gtest.h>

using namespace calvenne::progressbar;
using ColourChannels::rgb;

namespace {

// Colour two is black and colour one is (100, 200, 250). The even slots hold the greys 180, 50, 0,
// 80 and 255, then colour one raised by 50 with a cap at 255, colour one, colour one raised by 80,
// and colour one again. Every odd slot repeats the even slot before it.
TEST(Palette, CustomThemeDerivesBackgroundFromColourTwoAndBarFromColourOne)
{
    Palette palette;
    palette.LoadThemePalette(Palette::kCustomTheme, rgb(100, 200, 250), rgb(0, 0, 0));

    EXPECT_EQ(palette.slot(0), rgb(180, 180, 180));
    EXPECT_EQ(palette.slot(2), rgb(50, 50, 50));
    EXPECT_EQ(palette.slot(4), rgb(0, 0, 0));
    EXPECT_EQ(palette.slot(6), rgb(80, 80, 80));
    EXPECT_EQ(palette.slot(8), rgb(255, 255, 255));
    EXPECT_EQ(palette.slot(10), rgb(150, 250, 255));
    EXPECT_EQ(palette.slot(12), rgb(100, 200, 250));
    EXPECT_EQ(palette.slot(14), rgb(180, 255, 255));
    EXPECT_EQ(palette.slot(16), rgb(100, 200, 250));
    for (int odd = 1; odd < Palette::kSlotCount; odd += 2)
        EXPECT_EQ(palette.slot(odd), palette.slot(odd - 1)) << "slot " << odd;
}

// Theme numbers 0, 11 and -1 change nothing, whatever the slots held: all black when new, theme
// 3's colours, or the grey left by greyOut.
TEST(Palette, UnknownThemeKeepsWhatTheSlotsHeld)
{
    Palette palette;
    palette.LoadThemePalette(0, 0, 0);
    EXPECT_EQ(palette, Palette{}) << "a bar that never had a theme stays black";

    palette.LoadThemePalette(3, 0, 0);
    const Palette themeThree = palette;
    palette.LoadThemePalette(11, rgb(1, 2, 3), rgb(4, 5, 6));
    EXPECT_EQ(palette, themeThree);

    palette.greyOut();
    const Palette greyed = palette;
    palette.LoadThemePalette(-1, 0, 0);
    EXPECT_EQ(palette, greyed) << "a disabled drawing leaves grey slots behind";
}

} // namespace
