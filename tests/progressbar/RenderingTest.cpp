/*
 * Checks the bar's drawing pixel by pixel through pixelAt and its back buffer. Each probe relies
 * on the layout of a 163 × 18 bar: an outline ring inside the rounded window shape, then a bar
 * band up to the fill length and a background band after it. Each band is split into two halves,
 * and the second half starts at a theme colour slot. Cases cover the fixed themes, fill length
 * against Value, the split row at other heights, shading, the greyed look, the custom theme,
 * vertical and other orientations, the window mask, repainting and zero size.
 */
#include "BarTestSupport.h"
#include "ColourChannels.h"

#include <QPalette>

#include <gtest/gtest.h>

using namespace calvenne::progressbar;

namespace {

// Outline (slot 16), bar second-half start (slot 12) and background
// second-half start (slot 4) of the fixed themes.
struct ThemeColours {
    int theme;
    QColor outline;
    QColor bar;
    QColor background;
};

const ThemeColours kFixedThemes[] = {
    {1, {204, 168, 62}, {203, 166, 57}, {226, 215, 182}},
    {2, {192, 204, 62}, {190, 203, 57}, {222, 226, 182}},
    {3, {62, 204, 74}, {57, 203, 70}, {182, 226, 186}},
    {4, {62, 204, 192}, {57, 203, 190}, {182, 226, 222}},
    {5, {74, 62, 204}, {70, 57, 203}, {186, 182, 226}},
    {6, {204, 62, 192}, {203, 57, 190}, {226, 182, 222}},
    {7, {204, 62, 62}, {203, 57, 57}, {226, 182, 182}},
    {8, {23, 139, 211}, {63, 112, 233}, {199, 230, 249}},
    {9, {188, 184, 188}, {26, 228, 26}, {179, 189, 179}},
};

// A 163 x 18 bar without a caption, so only the bands and the outline show.
std::unique_ptr<ProgressBar> plainBar(int theme, int width = 163, int height = 18)
{
    auto bar = makeBar(width, height);
    bar->setTextStyle(0);
    bar->setTheme(theme);
    return bar;
}

class ThemeOutlineTest : public ::testing::TestWithParam<ThemeColours> {};

TEST_P(ThemeOutlineTest, OutlineRunsOnePixelInsideTheRightAndBottomEdges)
{
    const auto &t = GetParam();
    // The outline sits at x = 161 and y = 16, one pixel in from the last column 162 and the last
    // row 17.
    const auto bar = plainBar(t.theme);
    for (int y : {4, 9, 13})
        EXPECT_EQ(pixelAt(*bar, 161, y), t.outline) << "right edge, y=" << y;
    for (int x : {20, 81, 140})
        EXPECT_EQ(pixelAt(*bar, x, 16), t.outline) << "bottom edge, x=" << x;
    EXPECT_EQ(pixelAt(*bar, 81, 0), t.outline) << "top edge";
    EXPECT_EQ(pixelAt(*bar, 0, 9), t.outline) << "left edge";
    // The last column and row are inside the window shape but outside the outline.
    EXPECT_NE(pixelAt(*bar, 162, 9), t.outline);
    EXPECT_NE(pixelAt(*bar, 81, 17), t.outline);
}

TEST_P(ThemeOutlineTest, SecondHalvesStartWithTheirThemeColours)
{
    const auto &t = GetParam();
    const auto bar = plainBar(t.theme); // Value 50: bar up to x = 81
    // Row 9 is where both second halves start, so x = 40 lies in the bar band and x = 120 in the
    // background.
    EXPECT_EQ(pixelAt(*bar, 40, 9), t.bar);
    EXPECT_EQ(pixelAt(*bar, 120, 9), t.background);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeOutlineTest, ::testing::ValuesIn(kFixedThemes),
                         [](const auto &info) {
                             return "Theme" + std::to_string(info.param.theme);
                         });

struct FillCase {
    int min;
    int value;
    int fillLength;
};

class FillLengthTest : public ::testing::TestWithParam<FillCase> {};

// Row 9 starts both second halves, so every pixel there is exactly a slot
// colour: bar (26,228,26) up to the fill length, background (179,189,179) after.
TEST_P(FillLengthTest, RowAtTheSplitIsBarUpToTheFillLength)
{
    const auto &c = GetParam();
    const auto bar = plainBar(9);
    bar->setMin(c.min);
    bar->setValue(c.value);

    const QColor barColour(26, 228, 26);
    const QColor background(179, 189, 179);
    // Starting at 1 skips column 0, which is the left outline.
    for (int x = 1; x < 163; ++x) {
        if (x == 161)
            continue; // outline
        EXPECT_EQ(pixelAt(*bar, x, 9), x < c.fillLength ? barColour : background) << "x=" << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FillLengthTest,
                         ::testing::Values(FillCase{0, 1, 2}, FillCase{0, 50, 82},
                                           FillCase{0, 100, 163}, FillCase{0, 0, 0},
                                           FillCase{20, 20, 33}),
                         [](const auto &info) {
                             return "Min" + std::to_string(info.param.min) + "Value"
                                    + std::to_string(info.param.value);
                         });

struct SplitCase {
    int height;
    int split;
};

class HalfSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(HalfSplitTest, SecondHalfStartsAtHalfTheHeightRoundedToEven)
{
    const auto &c = GetParam();
    const auto bar = plainBar(9, 163, c.height);
    const QColor barStart(26, 228, 26);
    // The split row shows exactly the bar's start colour and the row above it does not, which pins
    // the split to one row.
    EXPECT_EQ(pixelAt(*bar, 40, c.split), barStart);
    EXPECT_NE(pixelAt(*bar, 40, c.split - 1), barStart);
    EXPECT_EQ(pixelAt(*bar, 120, c.split), QColor(179, 189, 179));
}

// Half the height rounded to even: 18 / 2 = 9, 17 / 2 = 8.5 gives 8, and 19 / 2 = 9.5 gives 10.
INSTANTIATE_TEST_SUITE_P(Heights, HalfSplitTest,
                         ::testing::Values(SplitCase{18, 9}, SplitCase{17, 8}, SplitCase{19, 10}),
                         [](const auto &info) { return "H" + std::to_string(info.param.height); });

TEST(Rendering, FirstHalfShadesTowardsItsEndColour)
{
    const auto bar = plainBar(9);
    // Row 8 is 8/9 of the way from (223,251,223) to (108,255,108), truncated.
    EXPECT_EQ(pixelAt(*bar, 40, 8), QColor(120, 254, 120));
    // Row 1 is 1/9 of the way: red 223 − 115 / 9 = 210.2 gives 210, and green 251 + 4 / 9 = 251.4
    // gives 251.
    EXPECT_EQ(pixelAt(*bar, 40, 1), QColor(210, 251, 210));
}

// With Enabled off, theme 9 draws its outline and bar in greys instead of its colours.
TEST(Rendering, GreyedThemeNine)
{
    const auto bar = plainBar(9);
    bar->setBarEnabled(false);
    EXPECT_EQ(pixelAt(*bar, 161, 9), QColor(187, 187, 187));
    EXPECT_EQ(pixelAt(*bar, 81, 16), QColor(187, 187, 187));
    EXPECT_EQ(pixelAt(*bar, 40, 9), QColor(94, 94, 94));

    bar->setBarEnabled(true);
    EXPECT_EQ(pixelAt(*bar, 40, 9), QColor(26, 228, 26)) << "re-enabling restores the theme";
}

// Theme 10 draws the outline and bar in PBSCustomeColor1 and the background from PBSCustomeColor2.
// For row 1 the red of C2 + 180 would be 276 and is held at 255, so 255 − 109 / 9 = 242.9 gives
// 242. Green runs 244 → 114 and gives 229.6 → 229, and blue runs 212 → 82 and gives 197.6 → 197.
TEST(Rendering, CustomThemeTakesBarAndBackgroundFromTheTwoColours)
{
    const auto bar = plainBar(10);
    bar->setPBSCustomeColor1(ColourChannels::rgb(100, 200, 250));
    bar->setPBSCustomeColor2(ColourChannels::rgb(96, 64, 32));
    EXPECT_EQ(pixelAt(*bar, 161, 9), QColor(100, 200, 250)) << "outline";
    EXPECT_EQ(pixelAt(*bar, 40, 9), QColor(100, 200, 250)) << "bar";
    EXPECT_EQ(pixelAt(*bar, 120, 9), QColor(96, 64, 32)) << "background";
    // Top row inside the outline: 1/9 from C2 + 180 towards C2 + 50.
    EXPECT_EQ(pixelAt(*bar, 120, 1), QColor(242, 229, 197));
}

TEST(Rendering, VerticalBarGrowsDownwardInSideBySideHalves)
{
    const auto bar = plainBar(9, 40, 100);
    bar->setOrientations(2); // Value 50: fill 50 rows; halves split at x = 20
    const QColor barStart(26, 228, 26);
    const QColor backgroundStart(179, 189, 179);
    // Column 20 starts the right half, so rows 0–49 there show the bar's start colour and row 50
    // onward the background's; Value 80 moves that edge to row 80.
    EXPECT_EQ(pixelAt(*bar, 20, 10), barStart);
    EXPECT_EQ(pixelAt(*bar, 20, 49), barStart);
    EXPECT_EQ(pixelAt(*bar, 20, 50), backgroundStart);
    EXPECT_EQ(pixelAt(*bar, 20, 90), backgroundStart);
    EXPECT_NE(pixelAt(*bar, 19, 10), barStart) << "left half is its own gradient";

    bar->setValue(80);
    EXPECT_EQ(pixelAt(*bar, 20, 79), barStart);
    EXPECT_EQ(pixelAt(*bar, 20, 80), backgroundStart);
}

TEST(Rendering, OtherOrientationDrawsOnlyTheClearedSurfaceAndOutline)
{
    const auto bar = plainBar(9);
    bar->setOrientations(3);
    // With Orientations 3 the surface stays cleared to the palette's Button colour, and only the
    // outline is drawn over it.
    const QColor cleared = bar->palette().color(QPalette::Button);
    // Probes keep clear of the rounded corners.
    for (int x : {2, 40, 120, 158})
        for (int y : {3, 9, 14})
            EXPECT_EQ(pixelAt(*bar, x, y), cleared) << x << "," << y;
    EXPECT_EQ(pixelAt(*bar, 161, 9), QColor(188, 184, 188));
}

TEST(Rendering, WindowShapeIsTheRoundedRectangle)
{
    const auto bar = plainBar(9);
    // With RoundedValue 5 the mask cuts off the corners (0,0) and (162,17) and ends at x = 162;
    // RoundedValue 0 makes it the full rectangle, and the outline then reaches the square corner.
    QRegion shape = bar->mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(162, 17)));
    EXPECT_TRUE(shape.contains(QPoint(81, 0)));
    EXPECT_TRUE(shape.contains(QPoint(162, 9)));
    EXPECT_TRUE(shape.contains(QPoint(2, 2)));
    EXPECT_FALSE(shape.contains(QPoint(163, 9)));

    bar->setRoundedValue(0);
    shape = bar->mask();
    EXPECT_TRUE(shape.contains(QPoint(0, 0)));
    EXPECT_TRUE(shape.contains(QPoint(162, 17)));
    EXPECT_EQ(pixelAt(*bar, 0, 0), QColor(188, 184, 188)) << "square outline corner";
    EXPECT_EQ(pixelAt(*bar, 161, 16), QColor(188, 184, 188));
}

TEST(Rendering, RepaintShowsTheLastDrawing)
{
    const auto bar = plainBar(4);
    bar->setRoundedValue(0); // so the whole widget is inside its shape
    // grab() shows what painting puts on screen; it must equal the back buffer, so painting only
    // copies the last drawing.
    const QImage shown = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, bar->backBuffer());
}

TEST(Rendering, ZeroSizeBarDrawsWithoutFailing)
{
    // At 0 × 0 a write still redraws but leaves a null back buffer; after a resize, the next write
    // draws at the new size.
    const auto bar = makeBar(0, 0);
    bar->setValue(30);
    EXPECT_TRUE(bar->backBuffer().isNull());
    bar->resize(10, 4);
    bar->setValue(40);
    EXPECT_EQ(bar->backBuffer().size(), QSize(10, 4));
}

} // namespace
