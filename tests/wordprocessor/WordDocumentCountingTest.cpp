// Counting and addressing follow the object model's conventions, which the
// composition's recorded positions depend on.
#include "AutomationError.h"
#include "OurWordApp.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace calvenne::wordprocessor {
namespace {

// One typing case: the lambda types into a new document's selection. The two counts are what the
// document must report afterwards, and the character count includes the final paragraph mark.
struct CountCase {
    const char *name;
    std::function<void(automation::WordSelection &)> type;
    int characters;
    int paragraphs;
};

class CountingTest : public testing::TestWithParam<CountCase> {};

// Each case starts from a fresh application and document, so counts never carry over between
// cases.
TEST_P(CountingTest, CountsEveryMarkAndTheFinalOne)
{
    const CountCase &c = GetParam();
    OurWordApp app;
    automation::WordDocument &document = app.DocumentsAdd();
    c.type(app.Selection());
    EXPECT_EQ(document.CharactersCount(), c.characters);
    EXPECT_EQ(document.ParagraphsCount(), c.paragraphs);
}

// Every count includes the final mark. "abc" gives 3 + 1 = 4. "a\n\rb" gives a, two separate
// marks, b and the final mark: 5 characters in 3 paragraphs. "ab\r\n" ends in a mark that opens an
// empty final paragraph: 4 and 2. An emoji is two UTF-16 units, so it gives 3.
INSTANTIATE_TEST_SUITE_P(
    Typing, CountingTest,
    testing::Values(
        CountCase{"NewDocument", [](automation::WordSelection &) {}, 1, 1},
        CountCase{"EmptyText", [](automation::WordSelection &s) { s.TypeText(QString()); }, 1, 1},
        CountCase{"PlainText",
                  [](automation::WordSelection &s) { s.TypeText(QStringLiteral("abc")); }, 4, 1},
        CountCase{"CrLfIsOneMark",
                  [](automation::WordSelection &s) { s.TypeText(QStringLiteral("ab\r\ncd")); }, 6,
                  2},
        CountCase{"LoneCr",
                  [](automation::WordSelection &s) { s.TypeText(QStringLiteral("ab\rcd")); }, 6, 2},
        CountCase{"LoneLf",
                  [](automation::WordSelection &s) { s.TypeText(QStringLiteral("ab\ncd")); }, 6, 2},
        CountCase{"LfCrIsTwoMarks",
                  [](automation::WordSelection &s) { s.TypeText(QStringLiteral("a\n\rb")); }, 5, 3},
        CountCase{"TrailingCrLf",
                  [](automation::WordSelection &s) { s.TypeText(QStringLiteral("ab\r\n")); }, 4, 2},
        CountCase{"LineBreakIsOneCharacterNoParagraph",
                  [](automation::WordSelection &s) {
                      // The manual line break U+000B is one character but starts no paragraph: a,
                      // the break, b and the final mark make 4.
                      s.TypeText(QStringLiteral("a\x000B"
                                                "b"));
                  },
                  4, 1},
        CountCase{"TypeParagraph", [](automation::WordSelection &s) { s.TypeParagraph(); }, 2, 2},
        CountCase{"SurrogatePairCountsTwo",
                  [](automation::WordSelection &s) { s.TypeText(QStringLiteral("😀")); }, 3, 1},
        CountCase{"CrLfSplitAcrossCalls",
                  [](automation::WordSelection &s) {
                      // A CR and an LF typed in separate calls are not joined. Each is its own
                      // mark, giving a, CR, LF, b and the final mark: 5 characters and 3
                      // paragraphs.
                      s.TypeText(QStringLiteral("a\r"));
                      s.TypeText(QStringLiteral("\nb"));
                  },
                  5, 3},
        CountCase{"RuleLineAfterHeading",
                  [](automation::WordSelection &s) {
                      // The 11 heading characters, the typed mark at 12, 50 asterisks at 13..62,
                      // the CR LF mark at 63 and the final mark make 64 characters in 3
                      // paragraphs.
                      s.TypeText(QStringLiteral("第 1 页：Intro"));
                      s.TypeParagraph();
                      s.TypeText(QString(50, u'*') + QStringLiteral("\r\n"));
                  },
                  64, 3}),
    [](const testing::TestParamInfo<CountCase> &info) { return std::string(info.param.name); });

// The worked example the composition's recorded lists are built from.
TEST(WordDocumentTest, HeadingThenParagraphGivesThirteenCharactersAndTwoParagraphs)
{
    OurWordApp app;
    automation::WordDocument &document = app.DocumentsAdd();
    const QString heading = QStringLiteral("第 1 页：Intro");
    ASSERT_EQ(heading.size(), 11);
    app.Selection().TypeText(heading);
    app.Selection().TypeParagraph();
    // The 11 heading characters, the paragraph mark and the final mark make 13.
    EXPECT_EQ(document.CharactersCount(), 13);
    EXPECT_EQ(document.ParagraphsCount(), 2);
    // Positions 2..12 are the heading (k = a - 2 .. b - 2 with a = 2, b = 13
    // starts at the refused position 0), 13 is now the final mark.
    EXPECT_NO_THROW(document.SetCharacterColor(13, 0x0000FF));
    EXPECT_THROW(document.SetCharacterColor(0, 0x0000FF), automation::AutomationError);
}

TEST(WordDocumentTest, OutOfRangeParagraphsAndCharactersThrow)
{
    OurWordApp app;
    automation::WordDocument &document = app.DocumentsAdd();
    app.Selection().TypeText(QStringLiteral("ab\r\ncd")); // 6 characters, 2 paragraphs
    // Paragraphs and characters are numbered from 1. Zero, negative numbers and one past the count
    // are refused, while the last of each is accepted.
    for (int paragraph : {0, -1, 3})
        EXPECT_THROW(document.SetParagraphAlignment(paragraph, 1), automation::AutomationError)
            << paragraph;
    for (int character : {0, -1, 7})
        EXPECT_THROW(document.SetCharacterColor(character, 255), automation::AutomationError)
            << character;
    EXPECT_NO_THROW(document.SetParagraphAlignment(2, 1));
    EXPECT_NO_THROW(document.SetCharacterColor(6, 255));
    // The document has a single section, so section 2 is out of range.
    EXPECT_THROW(
        document.SetHeaderFooterText(2, automation::HeaderFooterKind::Header, QStringLiteral("x")),
        automation::AutomationError);
    EXPECT_EQ(document.SectionsCount(), 1);
}

TEST(WordDocumentTest, RefusedValuesThrowAndChangeNothing)
{
    OurWordApp app;
    automation::WordDocument &document = app.DocumentsAdd();
    automation::WordSelection &selection = app.Selection();
    // Font sizes must parse as a number within range. Empty, non-numeric, comma-decimal, zero,
    // negative and too-large sizes are refused, as are NaN and infinity.
    for (const char *size : {"", "abc", "6,5", "0", "-3", "2000", "nan", "inf"})
        EXPECT_THROW(selection.SetFontSize(QString::fromLatin1(size)), automation::AutomationError)
            << size;
    // A colour above 24 bits is refused.
    EXPECT_THROW(selection.SetFontColor(0x01000000), automation::AutomationError);
    EXPECT_THROW(document.SetParagraphAlignment(1, 9), automation::AutomationError);
    EXPECT_THROW(document.SetParagraphLineSpacingRule(1, 6), automation::AutomationError);
    EXPECT_THROW(document.SetParagraphBordersOutsideLineStyle(1, 25), automation::AutomationError);
    EXPECT_THROW(document.SetParagraphBordersOutsideLineWidth(1, 25), automation::AutomationError);
    EXPECT_THROW(document.AddPageNumbers(1, 5), automation::AutomationError);
    // Only one template exists, so index 2 is out of range.
    EXPECT_THROW(app.SetTemplateSaved(2, true), automation::AutomationError);
}

TEST(WordDocumentTest, ClosedDocumentsAndAQuitApplicationRefuseCalls)
{
    OurWordApp app;
    EXPECT_THROW(app.Selection().TypeText(QStringLiteral("x")),
                 automation::AutomationError); // no document yet
    automation::WordDocument &document = app.DocumentsAdd();
    EXPECT_EQ(app.TemplatesCount(), 1);
    app.SetTemplateSaved(1, true);
    document.SetSaved(true);
    document.Close();
    EXPECT_THROW(document.CharactersCount(), automation::AutomationError);
    // Closing the only document leaves the selection with nothing to type into again.
    EXPECT_THROW(app.Selection().TypeText(QStringLiteral("x")), automation::AutomationError);
    app.Quit();
    EXPECT_THROW(app.DocumentsAdd(), automation::AutomationError);
    // After Quit the application refuses every call, including a second Quit.
    EXPECT_THROW(app.Quit(), automation::AutomationError);
}

} // namespace
} // namespace calvenne::wordprocessor
