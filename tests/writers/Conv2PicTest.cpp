#include "Conv2Pic.h"
#include "AutomationError.h"
#include "Harness.h"

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::fakes;

namespace {

// Every slide is exported to 第 + five digits + 页.jpg in the output folder,
// with the "JPG" filter, and the bar is raised slide by slide.
TEST(Conv2Pic, ExportsEverySlideUnderItsPaddedNumber)
{
    Harness h;
    h.openForWriter(FakeDeck::ofSlides(12));

    writers::conv2pic(h.state, h.path(QStringLiteral("deck.ppt")));

    const QStringList exports = h.log.callsOf({QStringLiteral("Export")});
    ASSERT_EQ(exports.size(), 12);
    EXPECT_EQ(exports[6],
              QStringLiteral("Export(7,%1,JPG)").arg(h.path(QStringLiteral("deck/第00007页.jpg"))));
    EXPECT_EQ(
        exports[11],
        QStringLiteral("Export(12,%1,JPG)").arg(h.path(QStringLiteral("deck/第00012页.jpg"))));
    // Reset to 0; slide 1 of 12 gives 8 - 10, below the bar, so the first
    // raise is slide 2's 7, then slide 3's 25 - 10; the last slide gives 90.
    EXPECT_EQ(h.status.values[0], 0);
    EXPECT_EQ(h.status.values[1], 7);
    EXPECT_EQ(h.status.values[2], 15);
    EXPECT_EQ(h.status.values.back(), 90);
    EXPECT_EQ(h.status.texts.back(), QStringLiteral("正在转换") + h.path(QStringLiteral("deck.ppt"))
                                         + QStringLiteral(",处理 第12页..."));
}

TEST(Conv2Pic, NoSlidesWritesNothingAndLeavesTheBarAtZero)
{
    Harness h;
    h.openForWriter(FakeDeck::ofSlides(0));
    writers::conv2pic(h.state, h.path(QStringLiteral("deck.ppt")));
    EXPECT_TRUE(h.log.callsOf({QStringLiteral("Export")}).isEmpty());
    EXPECT_EQ(h.status.values, (std::vector<int>{0}));
}

// No trap of its own: a failed export ends it, and the pictures before stay.
TEST(Conv2Pic, AFailedExportEndsTheWriter)
{
    Harness h;
    h.openForWriter(FakeDeck::ofSlides(3));
    h.log.failOn(QStringLiteral("Export(2,") + h.path(QStringLiteral("deck/第00002页.jpg"))
                 + QStringLiteral(",JPG)"));
    EXPECT_THROW(writers::conv2pic(h.state, h.path(QStringLiteral("deck.ppt"))),
                 automation::AutomationError);
    EXPECT_EQ(h.log.callsOf({QStringLiteral("Export")}).size(), 2);
}

// The png target names its pictures alike with their own ending, and a
// selection exports only its slides under their own numbers.
TEST(Conv2Pic, ExportsTheSelectedSlidesInTheTargetsFormat)
{
    Harness h;
    h.openForWriter(FakeDeck::ofSlides(9));
    h.state.TargetType = QStringLiteral("png");
    h.state.Slides = *state::SlideSelection::parse(QStringLiteral("8-12,2"));

    writers::conv2pic(h.state, h.path(QStringLiteral("deck.ppt")));

    EXPECT_EQ(
        h.log.callsOf({QStringLiteral("Export")}),
        (QStringList{
            QStringLiteral("Export(2,%1,PNG)").arg(h.path(QStringLiteral("deck/第00002页.png"))),
            QStringLiteral("Export(8,%1,PNG)").arg(h.path(QStringLiteral("deck/第00008页.png"))),
            QStringLiteral("Export(9,%1,PNG)").arg(h.path(QStringLiteral("deck/第00009页.png")))}));
}

// A deck with none of the slides asked for fails rather than passing for
// converted with nothing in its folder.
TEST(Conv2Pic, ASelectionOfNoSlideOfTheDeckFails)
{
    Harness h;
    h.openForWriter(FakeDeck::ofSlides(3));
    h.state.Slides = *state::SlideSelection::parse(QStringLiteral("5-6"));
    try {
        writers::conv2pic(h.state, h.path(QStringLiteral("deck.ppt")));
        FAIL() << "no failure";
    } catch (const automation::AutomationError &error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("none of the slides 5-6 is in the presentation, which has 3"));
    }
    EXPECT_TRUE(h.log.callsOf({QStringLiteral("Export")}).isEmpty());
}

TEST(Conv2Pic, OwnsOnlyItsOwnPictureNames)
{
    const QString png = QStringLiteral(".png");
    EXPECT_TRUE(writers::isSlidePictureName(QStringLiteral("第00001页.jpg")));
    EXPECT_TRUE(writers::isSlidePictureName(QStringLiteral("第123456页.png"), png));
    for (const char *other : {"第00001页.jpg", "第0001页.png", "第00001页.png.png",
                              "x第00001页.png", "第00001页.PNG", "deck.png"})
        EXPECT_FALSE(writers::isSlidePictureName(QString::fromUtf8(other), png)) << other;
}

struct PadCase {
    qint64 number;
    const char *text;
};

class Zeropad : public testing::TestWithParam<PadCase> {};

TEST_P(Zeropad, PadsToFiveDigits)
{
    Harness h;
    EXPECT_EQ(writers::zeropad(h.messages, GetParam().number), QLatin1String(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, Zeropad,
                         testing::Values(PadCase{0, "00000"}, PadCase{7, "00007"},
                                         PadCase{12345, "12345"}, PadCase{123456, "123456"},
                                         PadCase{32767, "32767"}));

} // namespace
