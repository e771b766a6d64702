/*
 * Checks the bar's caption step by step: the text chosen for each style, where its top-left corner
 * lands for each alignment, the copies drawn for each effect, and the finished drawing. The drawn
 * cases compare against a second bar that shows the expected text as free text, so no glyph pixels
 * are spelled out.
 */
#include "CaptionLayout.h"
#include "BarTestSupport.h"
#include "ColourChannels.h"

#include <gtest/gtest.h>

#include <functional>

using namespace calvenne::progressbar;
using namespace CaptionLayout;

namespace {

// The arguments are style, value, percent and free text. Style 1 gives the value, style 2 gives
// the percent to at most 15 significant digits plus "%", and style 3 gives the free text
// unchanged. Styles 0 and 4 give no caption. With no percent known, style 2 still gives the bare
// "%".
TEST(CaptionText, ByStyle)
{
    EXPECT_EQ(captionText(1, 50, 50.0, "x"), QStringLiteral("50"));
    EXPECT_EQ(captionText(2, 1, 100.0 / 3.0, "x"), QStringLiteral("33.3333333333333%"));
    EXPECT_EQ(captionText(2, 20, 20.0, "x"), QStringLiteral("20%"));
    EXPECT_EQ(captionText(2, 0, 0.0, "x"), QStringLiteral("0%"));
    EXPECT_EQ(captionText(2, 0, std::nullopt, "x"), QStringLiteral("%")) << "no range yet";
    EXPECT_EQ(captionText(3, 50, 50.0, "欢迎您回来"), QStringLiteral("欢迎您回来"));
    EXPECT_EQ(captionText(0, 50, 50.0, "x"), std::nullopt);
    EXPECT_EQ(captionText(4, 50, 50.0, "x"), std::nullopt);
}

struct OriginCase {
    int alignment;
    double textWidth;
    QPoint expected;
};

// Alignments 1 to 3 take the left column (x 1), 4 to 6 the centre, and 7 to 9 the right (x 140 for
// a 20-pixel caption). Within each column they go top, middle, bottom. Values outside 1 to 9 give
// the origin.
class CaptionOriginTest : public ::testing::TestWithParam<OriginCase> {};

// On the 163 x 18 bar with a 13-pixel-high caption: the middle row is
// nearest(1.5) = 2 and the bottom row 4; the centre column for a 20-pixel
// caption is nearest(70.5) = 70, for a 22-pixel one nearest(69.5) = 70.
TEST_P(CaptionOriginTest, PlacesTheTopLeftCorner)
{
    const auto &c = GetParam();
    EXPECT_EQ(captionOrigin(c.alignment, 163, 18, c.textWidth, 13), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Grid, CaptionOriginTest,
                         ::testing::Values(OriginCase{1, 20, {1, 0}}, OriginCase{2, 20, {1, 2}},
                                           OriginCase{3, 20, {1, 4}}, OriginCase{4, 20, {70, 0}},
                                           OriginCase{5, 20, {70, 2}}, OriginCase{6, 20, {70, 4}},
                                           OriginCase{7, 20, {140, 0}}, OriginCase{8, 20, {140, 2}},
                                           OriginCase{9, 20, {140, 4}}, OriginCase{5, 22, {70, 2}},
                                           OriginCase{0, 20, {0, 0}}, OriginCase{10, 20, {0, 0}}),
                         [](const auto &info) {
                             return "Alignment" + std::to_string(info.param.alignment) + "Width"
                                    + std::to_string(static_cast<int>(info.param.textWidth));
                         });

struct CopiesCase {
    int effect;
    std::vector<CaptionCopy> expected;
};

class CaptionCopiesTest : public ::testing::TestWithParam<CopiesCase> {};

// Colour keeps red in its low byte, so 0x800000 is blue 128 with no red, the navy used again
// below.
constexpr Colour kFore = 0x800000;
constexpr Colour kEffect = 0xFFFFFF;
constexpr Colour kGrey = 0x808080;

// The copies come in draw order, and in every non-empty case the last is the caption itself at the
// origin in the fore colour. Effect 2 puts the effect colour up-left and grey down-right. Effect 4
// rings the caption with four effect copies one pixel away, and effect 5 adds one effect copy
// down-right. Effects 0 and 6 give no copies, not even the caption.
TEST_P(CaptionCopiesTest, DrawsEffectCopiesBeforeTheCaption)
{
    const auto &c = GetParam();
    EXPECT_EQ(captionCopies(c.effect, {10, 5}, kFore, kEffect), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, CaptionCopiesTest,
    ::testing::Values(CopiesCase{1, {{{10, 5}, kFore}}},
                      CopiesCase{2, {{{9, 4}, kEffect}, {{11, 6}, kGrey}, {{10, 5}, kFore}}},
                      // Sunken: the grey copy is one pixel left at the same height.
                      CopiesCase{3, {{{11, 6}, kEffect}, {{9, 5}, kGrey}, {{10, 5}, kFore}}},
                      CopiesCase{4,
                                 {{{11, 5}, kEffect},
                                  {{9, 5}, kEffect},
                                  {{10, 4}, kEffect},
                                  {{10, 6}, kEffect},
                                  {{10, 5}, kFore}}},
                      CopiesCase{5, {{{11, 6}, kEffect}, {{10, 5}, kFore}}}, CopiesCase{0, {}},
                      CopiesCase{6, {}}),
    [](const auto &info) { return "Effect" + std::to_string(info.param.effect); });

// Drawn captions: each case must look exactly like a bar showing the expected
// caption as its free text, or like a bar with no caption at all.
struct DrawnCase {
    // Applied to both bars in the test, so they differ only in what the test then does to the
    // reference.
    const char *name;
    std::function<void(ProgressBar &)> setup;
    // std::nullopt means that no caption is drawn.
    std::optional<QString> caption;
};

class DrawnCaptionTest : public ::testing::TestWithParam<DrawnCase> {};

// The reference bar gets the same setup. It then shows the expected caption as free text in style
// 3, or no caption in style 0. Equal back buffers mean that the bar drew exactly that caption.
TEST_P(DrawnCaptionTest, ShowsTheExpectedCaption)
{
    const auto &c = GetParam();
    const auto bar = makeBar();
    c.setup(*bar);

    const auto reference = makeBar();
    c.setup(*reference);
    if (c.caption) {
        reference->setTextStyle(3);
        reference->setText(*c.caption);
    } else {
        reference->setTextStyle(0);
    }
    EXPECT_EQ(bar->backBuffer(), reference->backBuffer());

    // Setting the reference to style 0 shows the first comparison was not trivial: when a caption
    // is expected, the bare bar must look different.
    reference->setTextStyle(0);
    EXPECT_EQ(bar->backBuffer() == reference->backBuffer(), !c.caption)
        << "a caption changes the drawing, no caption leaves it bare";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawnCaptionTest,
    ::testing::Values(
        DrawnCase{"ValueStyle", [](ProgressBar &b) { b.setTextStyle(1); }, QStringLiteral("50")},
        DrawnCase{"PercentOfThree",
                  [](ProgressBar &b) {
                      // The percent is value over max, 1 / 3, shown to 15 significant digits.
                      b.setMax(3);
                      b.setValue(1);
                      b.setTextStyle(2);
                  },
                  QStringLiteral("33.3333333333333%")},
        DrawnCase{"PercentIgnoresMin",
                  [](ProgressBar &b) {
                      // Value 20 at min 20 still shows 20%, so the percent is not measured from
                      // min.
                      b.setMin(20);
                      b.setValue(20);
                      b.setTextStyle(2);
                  },
                  QStringLiteral("20%")},
        DrawnCase{"FreeText", [](ProgressBar &b) { b.setText(QStringLiteral("Ovrel")); },
                  QStringLiteral("Ovrel")},
        DrawnCase{"StyleZero", [](ProgressBar &b) { b.setTextStyle(0); }, std::nullopt},
        DrawnCase{"StyleFour", [](ProgressBar &b) { b.setTextStyle(4); }, std::nullopt},
        DrawnCase{"EffectZero", [](ProgressBar &b) { b.setTextEffect(0); }, std::nullopt},
        DrawnCase{"EffectSix", [](ProgressBar &b) { b.setTextEffect(6); }, std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// Counts pixels exactly equal to colour. It is used to see whether any caption pixel of that
// colour is present.
int countPixels(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

// Navy greys to rgb(43, 43, 43), the level the ColourChannels grey test computes. Once the bar is
// disabled, grey pixels must appear and no navy pixel may remain.
TEST(DrawnCaption, GreyedCaptionUsesTheGreyOfItsColour)
{
    const auto bar = makeBar(200, 40);
    bar->setTheme(10);
    bar->setPBSCustomeColor1(0xFFFFFF);
    bar->setPBSCustomeColor2(0xFFFFFF);
    bar->setTextFont(CaptionFont{QStringLiteral("DejaVu Sans"), 20, 700, false, false, false, 1});
    bar->setText(QStringLiteral("IIII"));
    bar->setTextEffect(1);
    bar->setTextForeColor(0x800000); // navy

    EXPECT_GT(countPixels(bar->backBuffer(), QColor(0, 0, 128)), 0);
    bar->setBarEnabled(false);
    EXPECT_GT(countPixels(bar->backBuffer(), QColor(43, 43, 43)), 0);
    EXPECT_EQ(countPixels(bar->backBuffer(), QColor(0, 0, 128)), 0);
}

} // namespace
