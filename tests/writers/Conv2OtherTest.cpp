/*
 * Runs writers::conv2other against a FakeWordApp and checks what it did. The checks cover the text
 * typed into the fake document, the call log the fake shares with the harness, the heading
 * positions left in state.Titles and the status reports. Each test opens a fake presentation, runs
 * the writer once and reads the log, usually filtered by call prefix with callsOf. Failure cases
 * make a named call fail through log.failOn and check that the word processor is still quit.
 */
#include "Conv2Other.h"
#include "AutomationError.h"
#include "FakeWordApp.h"
#include "Harness.h"
#include "WordSaving.h"

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::fakes;

namespace {

automation::WordColor rgb(int red, int green, int blue)
{
    return automation::WordColor(red + 256 * green + 65536 * blue);
}

// A harness whose word processor is a FakeWordApp the test can inspect.
struct WordHarness : Harness {
    WordHarness()
    {
        // The factory hands the fake to the writer but keeps a raw pointer, so tests can read the
        // fake's document after the run. word stays null until the writer asks for an engine.
        engines.wordApp = [this] {
            auto app = std::make_unique<FakeWordApp>(log);
            word = app.get();
            return app;
        };
        state.TargetType = QStringLiteral("rtf");
    }
    const QString &typed() const { return word->document.text; }
    FakeWordApp *word = nullptr;
};

// One slide with a single shape whose text is "Intro".
const FakeDeck kIntroDeck{{{QStringLiteral("Intro")}}};

TEST(Conv2Other, RecordsHeadingPositionsAsTheWorkedExampleShows)
{
    WordHarness h;
    h.openForWriter(kIntroDeck);
    writers::conv2other(h.state, QStringLiteral("deck.ppt"));
    // The recorded ranges are offset so that k = a − 2 .. b − 2 gives 0..11 for the heading and
    // 12..62 for the rule. The recorded paragraphs 2 and 3 match Paragraphs(1) and (2), which the
    // single-colour pass formats.
    EXPECT_EQ(h.state.Titles.paragraphs, (std::vector<int>{2, 3}));
    EXPECT_EQ(h.state.Titles.characters, (std::vector<state::CharacterRange>{{2, 13}, {14, 64}}));
    // Heading, its mark, the rule line at 13..62, then the body.
    EXPECT_TRUE(h.typed().startsWith(QStringLiteral("第 1 页：Intro\r") + QString(50, u'*')
                                     + QStringLiteral("\rIntro\r")));
}

TEST(Conv2Other, TypesHeadingAndBodyFontsAndTheClosingBlock)
{
    WordHarness h;
    h.openForWriter(kIntroDeck);
    writers::conv2other(h.state, QStringLiteral("deck.ppt"));
    const QStringList selection = h.log.callsOf(
        {QStringLiteral("Selection.Font.Bold"), QStringLiteral("Selection.Font.Name"),
         QStringLiteral("Selection.Font.Size"), QStringLiteral("Selection.Font.Color")});
    // Heading settings come first (bold, two font names, 12 pt), then the 10 pt body, then the
    // closing block in red (255 under rgb) at 6.5 pt.
    EXPECT_EQ(selection,
              (QStringList{"Selection.Font.Bold=true", "Selection.Font.Name=Trebuchet MS",
                           "Selection.Font.Name=幼圆", "Selection.Font.Size=12",
                           "Selection.Font.Bold=false", "Selection.Font.Name=宋体",
                           "Selection.Font.Size=10", "Selection.Font.Color=255",
                           "Selection.Font.Name=宋体", "Selection.Font.Size=6.5"}));
    // Footer text and date, then its mark: paragraph 4 of 5.
    EXPECT_TRUE(h.typed().contains(QStringLiteral("FOOTER")));
    // The closing paragraph is formatted first, so its calls are the first seven paragraph calls.
    // The single-colour pass follows them.
    EXPECT_EQ(h.log.callsOf({QStringLiteral("Paragraphs")}).mid(0, 7),
              (QStringList{
                  "Paragraphs(4).LineSpacingRule=4", "Paragraphs(4).LineSpacing=8",
                  "Paragraphs(4).Borders.Enable=true", "Paragraphs(4).Borders.OutsideLineStyle=20",
                  "Paragraphs(4).Borders.InsideLineStyle=20", "Paragraphs(4).Borders.Shadow=true",
                  "Paragraphs(4).Borders.OutsideLineWidth=24"}));
}

TEST(Conv2Other, SingleColourCentresAndShadesHeadingAndRuleLine)
{
    WordHarness h;
    h.openForWriter(kIntroDeck);
    writers::conv2other(h.state, QStringLiteral("deck.ppt"));
    // Without a gradient, the heading and rule paragraphs are each centred and shaded in
    // TitleColor, after the seven closing-block calls.
    EXPECT_EQ(h.log.callsOf({QStringLiteral("Paragraphs")}).mid(7),
              (QStringList{"Paragraphs(1).Alignment=1",
                           QStringLiteral("Paragraphs(1).Shading=%1").arg(h.state.TitleColor),
                           "Paragraphs(2).Alignment=1",
                           QStringLiteral("Paragraphs(2).Shading=%1").arg(h.state.TitleColor)}));
}

TEST(Conv2Other, GradientRunsFromTheFirstColourTowardTheSecond)
{
    WordHarness h;
    h.state.Headings = state::HeadingColouring::Gradient;
    h.openForWriter(kIntroDeck);
    writers::conv2other(h.state, QStringLiteral("deck.ppt"));
    const auto &colours = h.word->document.characterColors;
    // Position 0 does not exist: its step is taken but its colouring skipped.
    EXPECT_FALSE(colours.contains(0));
    EXPECT_EQ(h.log.count(QStringLiteral("Characters(0).Font.Color=")
                          + QString::number(rgb(243, 243, 23))),
              1);
    // The heading steps lower red and green by 12 and raise blue by 23, reaching (111, 111, 255)
    // by position 11.
    EXPECT_EQ(colours.value(1), rgb(231, 231, 46));
    EXPECT_EQ(colours.value(11), rgb(111, 111, 255));
    // The rule line: the heading's mark, then 50 asterisks in steps of -3, -3, 5.
    EXPECT_EQ(colours.value(12), rgb(252, 252, 5));
    // Fifty steps later: 252 − 3 × 50 = 102 and 5 + 5 × 50 = 255.
    EXPECT_EQ(colours.value(62), rgb(102, 102, 255));
    // The status line is shown once for the whole formatting pass.
    EXPECT_EQ(h.status.texts.count(QStringLiteral("正在转换deck.ppt,处理文档格式,请耐心等待....")),
              1);
    // Gradient colouring takes the place of the single-colour shading.
    EXPECT_EQ(h.log.count(QStringLiteral("Paragraphs(1).Shading")), 0);
}

TEST(Conv2Other, EqualGradientColoursGiveThatColourEverywhere)
{
    WordHarness h;
    h.state.Headings = state::HeadingColouring::Gradient;
    h.state.GradientColor1 = h.state.GradientColor2 = rgb(10, 20, 30);
    h.openForWriter(kIntroDeck);
    writers::conv2other(h.state, QStringLiteral("deck.ppt"));
    // With equal end colours every step is zero, so every position from 1 to 62 gets that colour.
    for (int k = 1; k <= 62; ++k)
        EXPECT_EQ(h.word->document.characterColors.value(k), rgb(10, 20, 30)) << k;
}

TEST(Conv2Other, AddsHeaderFooterAndPageNumbersThenSavesAndShutsDown)
{
    WordHarness h;
    h.openForWriter(kIntroDeck, QStringLiteral("talk"));
    writers::conv2other(h.state, QStringLiteral("/x/talk.ppt"));
    // Header and footer get blue, bold 新宋体, and the header text carries the stem. The file goes to
    // talk/talk.rtf with format 6. The template and the document are marked saved before the
    // document is closed and the word processor quit.
    EXPECT_EQ(
        h.log.callsOf({QStringLiteral("Headers"), QStringLiteral("Footers"),
                       QStringLiteral("SaveAs"), QStringLiteral("Templates"),
                       QStringLiteral("Templates.Count"), QStringLiteral("Saved"),
                       QStringLiteral("Document.Close"), QStringLiteral("Word.Quit")}),
        (QStringList{"Headers(1).Font.Color=16711680", "Headers(1).Font.Name=新宋体",
                     "Headers(1).Font.Bold=true", "Headers(1).Text=  -文档：talk -",
                     "Footers(1).Font.Color=16711680", "Footers(1).Font.Name=新宋体",
                     "Footers(1).Font.Bold=true", "Footers(1).PageNumbers.Add(1)",
                     QStringLiteral("SaveAs(%1,6)").arg(h.path(QStringLiteral("talk/talk.rtf"))),
                     "Templates.Count", "Templates(1).Saved=true", "Saved=true", "Document.Close",
                     "Word.Quit"}));
}

struct PictureFirstCase {
    const char *name;
    FakeDeck deck;
    int slide;    // the slide that starts with the picture
    int headings; // headings in the document
};

class Conv2OtherPictureFirst : public testing::TestWithParam<PictureFirstCase> {};

// Wherever it stands, a picture first on a slide gives that slide the bare
// heading (recorded for colouring like any other) and an empty body line.
TEST_P(Conv2OtherPictureFirst, GivesTheBareHeadingAndAnEmptyLine)
{
    WordHarness h;
    h.openForWriter(GetParam().deck);
    writers::conv2other(h.state, QStringLiteral("deck.ppt"));
    // The picture-first slide's heading has nothing after the colon, and the rule is followed by
    // an empty line before the next shape's text.
    EXPECT_TRUE(h.typed().contains(QStringLiteral("第 %1 页：\r").arg(GetParam().slide)
                                   + QString(50, u'*') + QStringLiteral("\r\rb\r")))
        << h.typed().toStdString();
    // Each heading records two entries in both lists, one for the heading and one for its rule.
    EXPECT_EQ(h.state.Titles.paragraphs.size(), 2u * GetParam().headings);
    EXPECT_EQ(h.state.Titles.characters.size(), 2u * GetParam().headings);
    EXPECT_EQ(h.log.count(QStringLiteral("SaveAs")), 1);
}

// A slide without shapes gets no heading. The first deck has three slides but two headings; the
// second has two slides but one.
INSTANTIATE_TEST_SUITE_P(
    Slides, Conv2OtherPictureFirst,
    testing::Values(
        PictureFirstCase{
            "laterSlide", {{{QStringLiteral("a")}, {}, {std::nullopt, QStringLiteral("b")}}}, 3, 2},
        PictureFirstCase{
            "firstSlideWithShapes", {{{}, {std::nullopt, QStringLiteral("b")}}}, 2, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Conv2Other, LastSlideWithoutShapesHasNoClosingBlock)
{
    WordHarness h;
    h.openForWriter({{{QStringLiteral("a")}, {}}});
    writers::conv2other(h.state, QStringLiteral("deck.ppt"));
    // With no shapes on the last slide, the closing block and its red font are never typed.
    EXPECT_FALSE(h.typed().contains(QStringLiteral("FOOTER")));
    EXPECT_EQ(h.log.count(QStringLiteral("Selection.Font.Color")), 0);
    // Progress is reported at exactly these three values.
    EXPECT_EQ(h.status.values, (std::vector<int>{0, 40, 90}));
}

TEST(Conv2Other, PresentationWithoutSlidesIsStillGivenItsHeaderAndSaved)
{
    WordHarness h;
    h.openForWriter({});
    writers::conv2other(h.state, QStringLiteral("deck.ppt"));
    // Nothing is typed, yet the four header settings and the save still happen.
    EXPECT_EQ(h.typed(), QString());
    EXPECT_EQ(h.log.count(QStringLiteral("Headers")), 4);
    EXPECT_EQ(h.log.count(QStringLiteral("SaveAs")), 1);
}

struct FailureCase {
    const char *name;
    FakeDeck deck;
    QString failingCall;
};

class Conv2OtherFailure : public testing::TestWithParam<FailureCase> {};

// Whatever fails, the presentation is reported failed and no word-processor
// instance is left running.
TEST_P(Conv2OtherFailure, FailsThePresentationAndShutsTheWordProcessorDown)
{
    WordHarness h;
    h.openForWriter(GetParam().deck);
    h.log.failOn(GetParam().failingCall);
    EXPECT_THROW(writers::conv2other(h.state, QStringLiteral("deck.ppt")),
                 automation::AutomationError);
    EXPECT_EQ(h.log.count(QStringLiteral("Word.Quit")), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Conv2OtherFailure,
    testing::Values(
        // Before the first body, reads that fail; only a shape without a
        // text frame is read as empty there.
        FailureCase{"shapeCount", {{{}, {QStringLiteral("x")}}}, QStringLiteral("ShapesCount(2)")},
        FailureCase{
            "hasTextFrame", {{{}, {QStringLiteral("x")}}}, QStringLiteral("HasTextFrame(2,1)")},
        FailureCase{
            "firstShapeText", {{{}, {QStringLiteral("x")}}}, QStringLiteral("ShapeText(2,1)")},
        FailureCase{"headingTyping", {{{QStringLiteral("x")}}}, QStringLiteral("TypeText")},
        // A failed save after the switch is no longer swallowed.
        FailureCase{"saveWithShapes", {{{QStringLiteral("x")}}}, QStringLiteral("SaveAs")},
        FailureCase{"saveWithoutShapes", {}, QStringLiteral("SaveAs")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Conv2Other, AFailedSaveStillMarksTheDocumentSavedAndClosesIt)
{
    WordHarness h;
    h.openForWriter(kIntroDeck);
    h.log.failOn(QStringLiteral("SaveAs"));
    EXPECT_THROW(writers::conv2other(h.state, QStringLiteral("deck.ppt")),
                 automation::AutomationError);
    // Even after the save throws, the document is marked saved and closed before the word
    // processor quits, in that order.
    EXPECT_EQ(h.log.callsOf({QStringLiteral("Saved"), QStringLiteral("Document.Close"),
                             QStringLiteral("Word.Quit")}),
              (QStringList{"Saved=true", "Document.Close", "Word.Quit"}));
}

TEST(Conv2Other, FailuresAfterTheFirstBodyAreSkipped)
{
    WordHarness h;
    h.openForWriter({{{QStringLiteral("a"), std::nullopt}, {QStringLiteral("b")}}});
    h.log.failOn(QStringLiteral("Paragraphs"));
    h.log.failOn(QStringLiteral("Headers"));
    // The failing paragraph and header calls are swallowed here: the run completes without
    // throwing and still saves once.
    writers::conv2other(h.state, QStringLiteral("deck.ppt"));
    EXPECT_EQ(h.log.count(QStringLiteral("SaveAs")), 1);
    // The nullopt second shape on slide 1 gives an empty line after "a".
    EXPECT_TRUE(h.typed().startsWith(QStringLiteral("第 1 页：a\r") + QString(50, u'*')
                                     + QStringLiteral("\ra\r\r第 2 页：b\r")));
}

// Every document target saves exactly one file, named after the stem, with
// a real extension; no two targets write the same file the same way, and
// the names are the ones a user looks for (the text target is .txt, not
// its keyword; the RTF keeps its extension).
TEST(Conv2Other, EveryDocumentTargetSavesOneFileOfItsOwnUnderTheStem)
{
    QMap<QString, QString> saves; // keyword -> what follows the stem in SaveAs
    // Keywords with no word-processor save format are skipped.
    for (const state::TargetType &row : state::kTargetTypes) {
        const QString keyword = QString::fromLatin1(row.keyword);
        if (!writers::wordSaveFormatFor(keyword))
            continue;
        WordHarness h;
        h.state.TargetType = keyword;
        h.openForWriter(kIntroDeck, QStringLiteral("talk"));
        writers::conv2other(h.state, QStringLiteral("talk.ppt"));
        const QStringList saved = h.log.callsOf({QStringLiteral("SaveAs")});
        ASSERT_EQ(saved.size(), 1) << row.keyword;
        const QString stem = QStringLiteral("SaveAs(") + h.path(QStringLiteral("talk/talk."));
        ASSERT_TRUE(saved[0].startsWith(stem)) << saved[0].toStdString();
        // Keeps what follows the stem: the extension and, when one is passed, the format number.
        // For example, a plain-text save leaves "txt," followed by its number.
        saves[keyword] = saved[0].mid(stem.size());
    }
    QStringList distinct = saves.values();
    // removeDuplicates returns the number of entries it dropped, so zero means every target saved
    // differently.
    EXPECT_EQ(distinct.removeDuplicates(), 0) << distinct.join(u' ').toStdString();
    EXPECT_TRUE(saves.value(QStringLiteral("stxt")).startsWith(QStringLiteral("txt,")));
    EXPECT_TRUE(saves.value(QStringLiteral("rtf")).startsWith(QStringLiteral("rtf,")));
    // The doc target passes no format number, so the call ends right after the extension.
    EXPECT_EQ(saves.value(QStringLiteral("doc")), QStringLiteral("doc)"));
}

TEST(Conv2Other, AKeywordWithoutADocumentFormatFailsAfterShuttingDown)
{
    WordHarness h;
    // Keywords are matched exactly: "RTF" has no format, unlike "rtf".
    h.state.TargetType = QStringLiteral("RTF");
    h.openForWriter(kIntroDeck);
    EXPECT_THROW(writers::conv2other(h.state, QStringLiteral("deck.ppt")),
                 automation::AutomationError);
    // The writer fails without saving, yet the document is still closed and the word processor
    // quit.
    EXPECT_EQ(h.log.count(QStringLiteral("SaveAs")), 0);
    EXPECT_EQ(h.log.callsOf({QStringLiteral("Document.Close"), QStringLiteral("Word.Quit")}),
              (QStringList{"Document.Close", "Word.Quit"}));
}

TEST(WordSaveTable, HasNoRowForPicturesOrText)
{
    EXPECT_FALSE(writers::wordSaveFormatFor(QStringLiteral("jpg")));
    EXPECT_FALSE(writers::wordSaveFormatFor(QStringLiteral("txt")));
    EXPECT_FALSE(writers::wordSaveFormatFor(QStringLiteral("RTF")));
}

} // namespace
