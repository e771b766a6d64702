// The model behind the document: fonts as runs, per-character colour,
// paragraph formats carried over by a paragraph break.
#include "DocumentModel.h"
#include "AutomationError.h"
#include "DocumentTreeBuilder.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace calvenne::wordprocessor {
namespace {

// Sets only the font name, the size in half points and boldness on a default format.
CharFormat font(const char *name, int halfPoints, bool bold = false)
{
    CharFormat format;
    format.fontName = QString::fromUtf8(name);
    format.halfPoints = halfPoints;
    format.bold = bold;
    return format;
}

TEST(DocumentModelTest, TypingInOneFontMakesOneRun)
{
    DocumentModel model;
    // Paragraph breaks inside text of one format start no new run; only the differing boldness of
    // the second append does.
    model.append(QStringLiteral("one\r\ntwo\r\nthree"), font("宋体", 20));
    EXPECT_EQ(model.runs().size(), 1u);
    model.append(QStringLiteral("bold"), font("宋体", 20, true));
    EXPECT_EQ(model.runs().size(), 2u);
}

TEST(DocumentModelTest, ColouringOneCharacterSplitsItsRunAndRecolouringMergesBack)
{
    DocumentModel model;
    model.append(QStringLiteral("abcdef"), font("宋体", 20));
    // Characters count from 1 here, so colouring character 3 leaves runs for 1–2, 3 and 4–6.
    model.setCharacterColor(3, 0x0000FF);
    EXPECT_EQ(model.runs().size(), 3u);
    EXPECT_EQ(model.characterFormat(3).color, std::optional<automation::WordColor>(0x0000FF));
    EXPECT_EQ(model.characterFormat(2).color, std::nullopt);
    EXPECT_EQ(model.characterFormat(4).color, std::nullopt);
    EXPECT_EQ(model.characterFormat(3).fontName, QStringLiteral("宋体"));
    // Clearing the colour makes character 3 match its neighbours again, so the three runs join
    // into one.
    model.setCharacterColor(3, std::nullopt);
    EXPECT_EQ(model.runs().size(), 1u);
}

TEST(DocumentModelTest, GradientOverEveryCharacterGivesEachItsOwnColour)
{
    DocumentModel model;
    // 50 characters, each given colour k, must end as 50 inlines in the single paragraph.
    model.append(QString(50, u'*'), font("宋体", 20));
    for (int k = 1; k <= 50; ++k)
        model.setCharacterColor(k, static_cast<automation::WordColor>(k));
    for (int k = 1; k <= 50; ++k)
        ASSERT_EQ(model.characterFormat(k).color, std::optional<automation::WordColor>(k)) << k;
    const DocumentTree tree = DocumentTreeBuilder::build(model);
    ASSERT_EQ(tree.body.paragraphs.size(), 1u);
    EXPECT_EQ(tree.body.paragraphs[0].inlines.size(), 50u);
}

TEST(DocumentModelTest, FinalMarkTakesTheTypingFontAndItsOwnColour)
{
    DocumentModel model;
    // Character 1 is the x and character 2 the final mark after it, which takes the appended font
    // and can be coloured on its own.
    model.append(QStringLiteral("x"), font("幼圆", 24, true));
    EXPECT_EQ(model.characterFormat(2).fontName, QStringLiteral("幼圆"));
    model.setCharacterColor(2, 255);
    EXPECT_EQ(model.characterFormat(2).color, std::optional<automation::WordColor>(255));
    EXPECT_EQ(model.characterFormat(1).color, std::nullopt);
}

TEST(DocumentModelTest, ParagraphBreakCarriesTheParagraphFormatOn)
{
    DocumentModel model;
    // The centring set on paragraph 1 before any text is copied to paragraph 2 by the break, and
    // changing paragraph 2 leaves paragraph 1 as it was.
    model.paragraph(1).alignment = ParagraphAlignment::Center;
    model.append(QStringLiteral("a\r\nb"), font("宋体", 20));
    EXPECT_EQ(model.paragraph(2).alignment, ParagraphAlignment::Center);
    model.paragraph(2).alignment = ParagraphAlignment::Right;
    EXPECT_EQ(model.paragraph(1).alignment, ParagraphAlignment::Center);
}

TEST(DocumentModelTest, TreeSplitsParagraphsAndKeepsBreaksAndTabsAsNodes)
{
    DocumentModel model;
    // The literals are split because a hex escape takes every hex digit after it, so "\x000Bc"
    // would swallow the c; "\x0001e" likewise.
    model.append(QStringLiteral("a\tb\x000B"
                                "c\r\n"),
                 font("宋体", 20));
    model.append(QStringLiteral("d\x0001"
                                "e"),
                 font("宋体", 20, true));
    const DocumentTree tree = DocumentTreeBuilder::build(model);
    ASSERT_EQ(tree.body.paragraphs.size(), 2u);
    const auto &first = tree.body.paragraphs[0].inlines;
    // a, tab, b, line break, c.
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first[1].kind, InlineKind::Tab);
    EXPECT_EQ(first[3].kind, InlineKind::LineBreak);
    const auto &second = tree.body.paragraphs[1].inlines;
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].text, QStringLiteral("de")); // the control character is dropped
    EXPECT_TRUE(second[0].format.bold);
}

} // namespace
} // namespace calvenne::wordprocessor
