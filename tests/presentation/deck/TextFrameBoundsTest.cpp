/*
 * Tests the bounds on a single text frame. cutTextFrame trims a body in place to kMaxTextFrameSize
 * characters and each paragraph to kMaxLineBreaks line breaks, reporting which bound it applied.
 * TextFrameMeasure lets a reader track the same bounds while reading. DeckBuilder gathers every
 * cut it keeps into one warning, issued at take. Frames are written as nested lists of run texts,
 * so each case compares before and after directly.
 */
#include "TextFrameBounds.h"
#include "DeckBuilder.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace calvenne::deck {
namespace {

constexpr qsizetype kSize = DeckLimits::kMaxTextFrameSize;
constexpr qsizetype kBreaks = DeckLimits::kMaxLineBreaks;
// Vertical tab, the line-break character inside a paragraph.
const QChar kVt(0x000B);

// A frame as the texts of its paragraphs' runs.
using Runs = std::vector<std::vector<QString>>;

TextBody frameOf(const Runs &paragraphs)
{
    TextBody body;
    for (const std::vector<QString> &texts : paragraphs) {
        Paragraph &paragraph = body.paragraphs.emplace_back();
        for (const QString &text : texts)
            paragraph.runs.push_back(TextRun{text, {}, TextRun::Field::None});
    }
    return body;
}

// The inverse of frameOf, so a cut body can be compared with the expected runs.
Runs runsOf(const TextBody &body)
{
    Runs paragraphs;
    for (const Paragraph &paragraph : body.paragraphs) {
        std::vector<QString> &texts = paragraphs.emplace_back();
        for (const TextRun &run : paragraph.runs)
            texts.push_back(run.text);
    }
    return paragraphs;
}

QString repeated(QChar character, qsizetype count)
{
    return QString(count, character);
}

struct CutCase {
    const char *name;
    Runs frame;
    Runs kept;
    bool frameCut;
    bool lineBreaksCut;
};

// Prints only the name, since the frames hold runs close to kSize characters long.
void PrintTo(const CutCase &cutCase, std::ostream *out)
{
    *out << cutCase.name;
}

std::vector<CutCase> cutCases()
{
    // kSize - 1 characters plus the paragraph end, which counts one, fill the frame exactly.
    const QString a = repeated(u'a', kSize - 1);
    const std::vector<QString> breakRuns(kBreaks, QString(kVt));
    std::vector<QString> tooManyBreakRuns = breakRuns;
    // Two breaks past the bound and a text run after them, all of which the cut must drop.
    tooManyBreakRuns.insert(tooManyBreakRuns.end(), {QString(kVt), QString(kVt), "after"});
    // Traces: a + "bcd" keeps a. kSize - 3 plus its end leaves room for "b" and the end of the
    // next paragraph, so "cd" and "e" go. Two units of a surrogate pair after kSize - 2 would
    // overrun by one, so both go. Nine empty runs reach kSize with the end. A break cut ends only
    // that paragraph and keeps "next" without touching the frame flag.
    return {
        // The paragraph's end is one: a run of kSize - 1 fills the frame.
        {"FrameAtItsBoundIsKept", {{a}}, {{a}}, false, false},
        {"RunReachingTheBoundIsCutThere", {{a + "bcd"}}, {{a}}, true, false},
        {"ParagraphsAfterTheCutGo",
         {{a.left(kSize - 3)}, {"bcd"}, {"e"}},
         {{a.left(kSize - 3)}, {"b"}},
         true,
         false},
        {"APairOfSurrogatesIsNotCutInTwo",
         {{a.left(kSize - 2) + QStringLiteral("\U0001F600")}},
         {{a.left(kSize - 2)}},
         true,
         false},
        {"RunsWithoutTextCountOneEach",
         {{a.left(kSize - 10), "", "", "", "", "", "", "", "", "", "", "b"}},
         {{a.left(kSize - 10), "", "", "", "", "", "", "", "", ""}},
         true,
         false},
        {"ParagraphEndsAtTheLineBreakBeyondTheBound",
         {{"x" + repeated(kVt, kBreaks + 1) + "tail", "more"}, {"next"}},
         {{"x" + repeated(kVt, kBreaks)}, {"next"}},
         false,
         true},
        // As DrawingML keeps them: each line break a run of its own.
        {"LineBreakRunsBeyondTheBoundGo", {tooManyBreakRuns}, {breakRuns}, false, true},
        {"LineBreaksAreCountedByParagraph",
         {{repeated(kVt, kBreaks)}, {repeated(kVt, kBreaks)}},
         {{repeated(kVt, kBreaks)}, {repeated(kVt, kBreaks)}},
         false,
         false},
    };
}

class TextFrameCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(TextFrameCutTest, KeepsWhatIsWithinTheBoundsOfOneFrame)
{
    const CutCase &cutCase = GetParam();
    TextBody body = frameOf(cutCase.frame);
    // The body is changed in place; the returned flags say which bound cut it.
    const TextFrameCut cut = cutTextFrame(body);
    EXPECT_TRUE(runsOf(body) == cutCase.kept);
    EXPECT_EQ(cut.frame, cutCase.frameCut);
    EXPECT_EQ(cut.lineBreaks, cutCase.lineBreaksCut);
}

INSTANTIATE_TEST_SUITE_P(Cuts, TextFrameCutTest, testing::ValuesIn(cutCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// A reader stops reading a frame where the measure says so; what it has
// read by then must reach the cut, or text would be lost without a note.
TEST(TextFrameMeasureTest, GoesFullWithThePieceTheCutFallsIn)
{
    // A paragraph must be added before runs, since the end of each paragraph takes one of the
    // kSize characters.
    TextFrameMeasure measure;
    measure.addParagraph();
    EXPECT_EQ(measure.charactersLeft(), kSize);
    measure.addRun(repeated(u'a', kSize - 1));
    EXPECT_FALSE(measure.frameFull());
    EXPECT_EQ(measure.charactersLeft(), 1); // what would go beyond, so that it is seen to
    // Even an empty run counts one, so this fills the frame, as in RunsWithoutTextCountOneEach.
    measure.addRun(u"");
    EXPECT_TRUE(measure.frameFull());

    TextFrameMeasure breaks;
    breaks.addParagraph();
    breaks.addRun(repeated(kVt, kBreaks));
    EXPECT_FALSE(breaks.paragraphFull());
    // One break past kBreaks fills the paragraph but not the frame. The next addParagraph starts a
    // fresh count.
    breaks.addRun(QString(kVt));
    EXPECT_TRUE(breaks.paragraphFull());
    EXPECT_FALSE(breaks.frameFull());
    breaks.addParagraph();
    EXPECT_FALSE(breaks.paragraphFull());
}

// A global because the handler lambda must not capture in order to convert to a QtMessageHandler
// pointer.
QStringList g_warnings;

TEST(DeckBuilderTest, NotesTheTextItCutOnceADeck)
{
    g_warnings.clear();
    // The previous handler is kept and restored before the asserts, so a failing ASSERT cannot
    // leave this one installed.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg)
                g_warnings.append(text);
        });
    DeckBuilder builder;
    TextBody tooLong = frameOf({{repeated(u'a', kSize + 1)}});
    // Two frames cut by length and one by line breaks; the copy makes a second identical length
    // cut.
    TextBody tooLongToo = tooLong;
    TextBody tooManyBreaks = frameOf({{repeated(kVt, kBreaks + 1)}});
    builder.keepText(tooLong);
    builder.keepText(tooLongToo);
    builder.keepText(tooManyBreaks);
    // keepText emits nothing by itself. The note waits for take, so it covers the whole deck.
    EXPECT_TRUE(g_warnings.isEmpty());
    builder.take();
    qInstallMessageHandler(previous);

    // All three cuts are counted in a single warning.
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(g_warnings[0].contains(
        QStringLiteral("2 text frames after %1 characters, 1 paragraph after %2 line breaks")
            .arg(kSize)
            .arg(kBreaks)))
        << g_warnings[0].toStdString();
}

TEST(DeckBuilderTest, NotesNothingWhenNothingIsCut)
{
    g_warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            g_warnings.append(text);
        });
    DeckBuilder builder;
    // One break, well under kBreaks, and text far under kSize.
    TextBody body = frameOf({{"short"}, {QString(kVt)}});
    builder.keepText(body);
    builder.take();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_warnings.isEmpty());
}

} // namespace
} // namespace calvenne::deck
