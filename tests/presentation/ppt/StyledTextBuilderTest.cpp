#include "StyledTextBuilder.h"

#include "ObjectModelText.h"

#include <gtest/gtest.h>

namespace calvenne::ppt {
namespace {

// "Ab*" CR "cd": the first paragraph right-aligned at level 0, the second at
// level 1; "Ab" bold and shadowed at 24 pt, the rest as the style gives it.
const QString kText = QStringLiteral("Ab*\rcd");
const QByteArray kStyle = QByteArray::fromHex(
    "04000000" "0000" "00080000" "0200"               // 4 chars, level 0, align right
    "03000000" "0100" "00000000"                      // 3 chars, level 1
    "02000000" "11000200" "1100" "1800"               // 2 chars, bold, shadow, 24 pt
    "05000000" "00000000");                           // 5 chars, nothing set

TEST(StyledTextBuilderTest, SplitsParagraphsAndRunsWhereTheFormattingChanges)
{
    StyledTextBuilder builder(kText, TextType::Body);
    builder.setStyle(kStyle, {});
    builder.addField(2, TextRun::Field::SlideNumber);
    const TextBody body = builder.build();

    EXPECT_EQ(body.type, TextType::Body);
    ASSERT_EQ(body.paragraphs.size(), 2u);
    const Paragraph &first = body.paragraphs[0];
    EXPECT_EQ(first.level, 0);
    EXPECT_EQ(first.props.align, ParagraphProps::Align::Right);
    ASSERT_EQ(first.runs.size(), 2u);
    EXPECT_EQ(first.runs[0].text, QStringLiteral("Ab"));
    EXPECT_EQ(first.runs[0].props.bold, true);
    EXPECT_EQ(first.runs[0].props.size, 24.0);
    EXPECT_EQ(first.runs[0].props.shadow, true);
    EXPECT_EQ(first.runs[1].field, TextRun::Field::SlideNumber);
    EXPECT_FALSE(first.runs[1].props.bold.has_value());
    EXPECT_FALSE(first.runs[1].props.shadow.has_value());

    const Paragraph &second = body.paragraphs[1];
    EXPECT_EQ(second.level, 1);
    EXPECT_FALSE(second.props.align.has_value());
    ASSERT_EQ(second.runs.size(), 1u);
    EXPECT_EQ(second.runs[0].text, QStringLiteral("cd"));
    EXPECT_EQ(objectModelText(body, 12), QStringLiteral("Ab12\rcd"));
}

// A field whose place holds no "*" was moved by an edit the atom did not
// follow; the object model shows the text as it stands.
TEST(StyledTextBuilderTest, IgnoresAFieldWhereTheTextHoldsNoStar)
{
    StyledTextBuilder builder(kText, TextType::Other);
    builder.addField(0, TextRun::Field::SlideNumber);
    builder.addField(99, TextRun::Field::SlideNumber);
    EXPECT_EQ(objectModelText(builder.build(), 5), kText);
}

// Formatting cut short anywhere keeps the whole text, unformatted.
TEST(StyledTextBuilderTest, KeepsTheTextWhenTheFormattingIsCutShort)
{
    for (qsizetype cut = 0; cut < kStyle.size(); ++cut) {
        StyledTextBuilder builder(kText, TextType::Other);
        builder.setStyle(QByteArrayView(kStyle).first(cut), {});
        EXPECT_EQ(objectModelText(builder.build(), 1), kText) << "cut at " << cut;
    }
}

// Symbols inserted into text keep the font they came from apart from the
// text's own.
TEST(StyledTextBuilderTest, KeepsTheFontOfInsertedSymbols)
{
    StyledTextBuilder builder(QStringLiteral("M\uF0B3"), TextType::Other);
    builder.setStyle(QByteArray::fromHex("03000000" "0000" "00000000"     // 3 chars, nothing
                                         "03000000" "00008000" "0100"),   // symbols in font 1
                     {QStringLiteral("Times New Roman"), QStringLiteral("Symbol")});
    const TextBody body = builder.build();
    ASSERT_EQ(body.paragraphs.size(), 1u);
    ASSERT_EQ(body.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(body.paragraphs[0].runs[0].props.symbolFont, QStringLiteral("Symbol"));
    EXPECT_FALSE(body.paragraphs[0].runs[0].props.font.has_value());
}

// A hyperlink's text is a run of its own, in the scheme's hyperlink colour
// and underlined, whatever its own colour; runs split where it begins and
// ends, and the text stays the same.
TEST(StyledTextBuilderTest, ShowsHyperlinksInTheHyperlinkColourUnderlined)
{
    StyledTextBuilder builder(QStringLiteral("see the link\rnext"), TextType::Other);
    builder.setStyle(QByteArray::fromHex("12000000" "0000" "00000000"             // 18 chars
                                         "12000000" "00000400" "010203fe"),       // red
                     {});
    builder.addHyperlink(4, 12);
    builder.addHyperlink(40, 50);   // beyond the text: left out
    const TextBody body = builder.build();
    ASSERT_EQ(body.paragraphs.size(), 2u);
    const auto &runs = body.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, QStringLiteral("see "));
    EXPECT_EQ(runs[0].props.colour->kind, ColourRef::Kind::Rgb);
    EXPECT_FALSE(runs[0].props.underline.has_value());
    EXPECT_EQ(runs[1].text, QStringLiteral("the link"));
    EXPECT_EQ(runs[1].props.colour->kind, ColourRef::Kind::Scheme);
    EXPECT_EQ(runs[1].props.colour->scheme, int(ColourScheme::AccentHyperlink));
    EXPECT_EQ(runs[1].props.underline, true);
    EXPECT_FALSE(body.paragraphs[1].runs[0].props.underline.has_value());
    EXPECT_EQ(objectModelText(body, 1), QStringLiteral("see the link\rnext"));
}

} // namespace
} // namespace calvenne::ppt
