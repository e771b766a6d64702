/*
 * Checks the text writer against a fake deck. Each slide with shapes gives a heading cut from its
 * first shape's text, then a rule of 50 '#', then one CRLF-ended line per shape, and the file ends
 * in a footer block. The tests read the written deck/deck.txt back as UTF-8 and compare it whole,
 * so every separator matters. Progress values, early read failures that end the export, later ones
 * that are skipped, and an unwritable or stale file are each checked separately.
 */
#include "Conv2Txt.h"
#include "AutomationError.h"
#include "Harness.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::fakes;

namespace {

const QString kRule(50, QChar(u'#'));
const QString kCrLf = QStringLiteral("\r\n");

// The footer ends on the rule with no CRLF after it, so expected files end on the rule.
QString footerBlock()
{
    return kRule + kCrLf + QStringLiteral("FOOTER") + kCrLf + kRule;
}

// A file that can't be opened reads as <missing>, letting failure tests compare it like content.
QString readOutput(const Harness &h, const QString &name = QStringLiteral("deck/deck.txt"))
{
    QFile file(h.path(name));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

TEST(Conv2Txt, WritesHeadingsBodiesAndFooterInTheFileFormat)
{
    Harness h;
    h.openForWriter({{
        {QStringLiteral("Intro\rSecond  \n\n line"), QStringLiteral("Body\vtext")},
        {},
        {std::nullopt, QStringLiteral("x")},
    }});

    // Only the deck's base name reaches the output: readOutput still finds it under the harness
    // folder.
    writers::conv2txt(h.state, QStringLiteral("/p/deck.ppt"));

    // The heading drops the line feeds and keeps the carriage return, giving three spaces before
    // line. The body turns the run ending in the line feeds into one CRLF and the vertical tab
    // into a space. The empty second slide writes nothing.
    const QString expected =
        QStringLiteral("第 1 页：Intro\rSecond   line") + kCrLf + kRule + kCrLf
        + QStringLiteral("Intro\rSecond") + kCrLf + QStringLiteral(" line") + kCrLf
        + QStringLiteral("Body text") + kCrLf +
        // A shape without text first on a later slide: the bare heading and an empty line.
        QStringLiteral("第 3 页：") + kCrLf + kRule + kCrLf + kCrLf + QStringLiteral("x") + kCrLf
        + footerBlock();
    EXPECT_EQ(readOutput(h), expected);
}

TEST(Conv2Txt, PresentationWithoutSlidesGivesOnlyTheFooterBlock)
{
    Harness h;
    h.openForWriter({});
    writers::conv2txt(h.state, QStringLiteral("deck.ppt"));
    EXPECT_EQ(readOutput(h), footerBlock());
    // Only the reset to 0 is recorded, as there is no slide to raise the bar for.
    EXPECT_EQ(h.status.values, (std::vector<int>{0}));
}

struct HeadingCase {
    const char *name;
    QString shapeText;
    QString heading;
};

class Conv2TxtHeading : public testing::TestWithParam<HeadingCase> {};

TEST_P(Conv2TxtHeading, IsCutAfter45Characters)
{
    Harness h;
    h.openForWriter({{{GetParam().shapeText}}});
    writers::conv2txt(h.state, QStringLiteral("deck.ppt"));
    EXPECT_TRUE(readOutput(h).startsWith(GetParam().heading + kCrLf + kRule + kCrLf))
        << readOutput(h).toStdString();
}

// "第 1 页：" is 6 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, Conv2TxtHeading,
    testing::Values(
        HeadingCase{"exactly45", QString(39, QChar(u'a')),
                    QStringLiteral("第 1 页：") + QString(39, QChar(u'a'))},
        HeadingCase{"46", QString(40, QChar(u'a')),
                    QStringLiteral("第 1 页：") + QString(19, QChar(u'a')) + QStringLiteral("...")},
        // Line feeds vanish, line breaks become spaces, before the length is taken.
        HeadingCase{"breaks", QStringLiteral("a\nb\vc"), QStringLiteral("第 1 页：ab c")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Conv2Txt, SetsProgressPerSlideAndRaisesTheBarToTheFloor)
{
    Harness h;
    FakeDeck deck;
    for (int i = 0; i < 4; ++i)
        deck.slides.push_back({QStringLiteral("t")});
    h.openForWriter(deck);
    writers::conv2txt(h.state, QStringLiteral("deck.ppt"));
    // With 4 slides each target is a quarter of 100 less ten: 25 - 10 = 15, then 40, 65 and 90,
    // after the reset to 0.
    EXPECT_EQ(h.status.values, (std::vector<int>{0, 15, 40, 65, 90}));
    EXPECT_EQ(h.state.ProgressTarget, 90);
}

// A picture first on the first slide that has shapes is read as on any later
// slide; the deck is not lost for it.
TEST(Conv2Txt, PictureFirstOnTheFirstSlideWithShapesGivesTheBareHeadingAndAnEmptyLine)
{
    Harness h;
    h.openForWriter({{{}, {std::nullopt, QStringLiteral("x")}}});
    writers::conv2txt(h.state, QStringLiteral("deck.ppt"));
    EXPECT_EQ(readOutput(h), QStringLiteral("第 2 页：") + kCrLf + kRule + kCrLf + kCrLf
                                 + QStringLiteral("x") + kCrLf + footerBlock());
}

struct EarlyFailureCase {
    const char *name;
    const char *failingCall;
};

class Conv2TxtEarlyFailure : public testing::TestWithParam<EarlyFailureCase> {};

// Before the first body only a shape without a text frame is let through:
// any read or status write that fails still ends the export, and no file is
// written.
TEST_P(Conv2TxtEarlyFailure, EndsTheExport)
{
    Harness h;
    h.openForWriter({{{}, {QStringLiteral("a"), QStringLiteral("b")}}});
    h.log.failOn(QString::fromLatin1(GetParam().failingCall));
    EXPECT_THROW(writers::conv2txt(h.state, QStringLiteral("deck.ppt")),
                 automation::AutomationError);
    // No partial file: readOutput finds nothing at deck/deck.txt.
    EXPECT_EQ(readOutput(h), QStringLiteral("<missing>"));
}

INSTANTIATE_TEST_SUITE_P(Reads, Conv2TxtEarlyFailure,
                         testing::Values(EarlyFailureCase{"slideCount", "SlidesCount"},
                                         EarlyFailureCase{"statusText", "SetStatusText"},
                                         EarlyFailureCase{"shapeCount", "ShapesCount(2)"},
                                         EarlyFailureCase{"hasTextFrame", "HasTextFrame(2,1)"},
                                         EarlyFailureCase{"firstShapeText", "ShapeText(2,1)"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Conv2Txt, FailuresAfterTheSwitchAreSkippedAndTheFileIsWritten)
{
    Harness h;
    h.openForWriter({{{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c")}}});
    h.log.failOn(QStringLiteral("ShapeText(1,2)"));
    h.log.failOn(QStringLiteral("ShapesCount(2)"));
    h.log.failOn(QStringLiteral("SetValue(40)"));
    writers::conv2txt(h.state, QStringLiteral("deck.ppt"));
    // The failed read of shape 2 leaves an empty line, slide 2 is dropped for its failed count,
    // and the failed progress write changes nothing.
    EXPECT_EQ(readOutput(h), QStringLiteral("第 1 页：a") + kCrLf + kRule + kCrLf
                                 + QStringLiteral("a") + kCrLf + kCrLf + footerBlock());
}

TEST(Conv2Txt, AFileThatCannotBeWrittenFailsThePresentation)
{
    Harness h;
    h.openForWriter({{{QStringLiteral("a")}}});
    // Without its folder the file can't be opened, and the writer throws rather than passing
    // silently.
    QDir(h.path(QStringLiteral("deck"))).removeRecursively();
    EXPECT_THROW(writers::conv2txt(h.state, QStringLiteral("deck.ppt")),
                 automation::AutomationError);
}

TEST(Conv2Txt, ReplacesAnExistingFile)
{
    Harness h;
    h.openForWriter({{{QStringLiteral("new")}}});
    QFile stale(h.path(QStringLiteral("deck/deck.txt")));
    // 10000 bytes is longer than the new content, so any leftover tail would show in the
    // comparison.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(10000, 'x'));
    stale.close();
    writers::conv2txt(h.state, QStringLiteral("deck.ppt"));
    EXPECT_EQ(readOutput(h), QStringLiteral("第 1 页：new") + kCrLf + kRule + kCrLf
                                 + QStringLiteral("new") + kCrLf + footerBlock());
}

} // namespace
