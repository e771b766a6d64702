#include "StyledTextBuilder.h"

#include "ObjectModelText.h"

#include <gtest/gtest.h>

namespace calvenne::ppt {
namespace {

// "Ab*" CR "cd": the first paragraph right-aligned at level 0, the second at
// level 1; "Ab" bold and shadowed at 24 pt, the rest as the style gives it.
const QString kText = QStringLiteral("Ab*\rcd");
const QByteArray kStyle = QByteArray::fromHex("04000000"
                                              "0000"
                                              "00080000"
                                              "0200" // 4 chars, level 0, align right
                                              "03000000"
                                              "0100"
                                              "00000000" // 3 chars, level 1
                                              "02000000"
                                              "11000200"
                                              "1100"
                                              "1800" // 2 chars, bold, shadow, 24 pt
                                              "05000000"
                                              "00000000"); // 5 chars, nothing set

TEST(StyledTextBuilderTest, SplitsParagraphsAndRunsWhereTheFormattingChanges)
{
    StyledTextBuilder builder(kText, deck::TextType::Body);
    builder.setStyle(kStyle, {});
    builder.addField(2, deck::TextRun::Field::SlideNumber);
    const deck::TextBody body = builder.build();

    EXPECT_EQ(body.type, deck::TextType::Body);
    ASSERT_EQ(body.paragraphs.size(), 2u);
    const deck::Paragraph &first = body.paragraphs[0];
    EXPECT_EQ(first.level, 0);
    EXPECT_EQ(first.props.align, deck::ParagraphProps::Align::Right);
    ASSERT_EQ(first.runs.size(), 2u);
    EXPECT_EQ(first.runs[0].text, QStringLiteral("Ab"));
    EXPECT_EQ(first.runs[0].props.bold, true);
    EXPECT_EQ(first.runs[0].props.size, 24.0);
    EXPECT_EQ(first.runs[0].props.shadow, true);
    EXPECT_EQ(first.runs[1].field, deck::TextRun::Field::SlideNumber);
    EXPECT_FALSE(first.runs[1].props.bold.has_value());
    EXPECT_FALSE(first.runs[1].props.shadow.has_value());

    const deck::Paragraph &second = body.paragraphs[1];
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
    StyledTextBuilder builder(kText, deck::TextType::Other);
    builder.addField(0, deck::TextRun::Field::SlideNumber);
    builder.addField(99, deck::TextRun::Field::SlideNumber);
    EXPECT_EQ(objectModelText(builder.build(), 5), kText);
}

// Formatting cut short anywhere keeps the whole text, unformatted.
TEST(StyledTextBuilderTest, KeepsTheTextWhenTheFormattingIsCutShort)
{
    for (qsizetype cut = 0; cut < kStyle.size(); ++cut) {
        StyledTextBuilder builder(kText, deck::TextType::Other);
        builder.setStyle(QByteArrayView(kStyle).first(cut), {});
        EXPECT_EQ(objectModelText(builder.build(), 1), kText) << "cut at " << cut;
    }
}

// Symbols inserted into text keep the font they came from apart from the
// text's own.
TEST(StyledTextBuilderTest, KeepsTheFontOfInsertedSymbols)
{
    StyledTextBuilder builder(QStringLiteral("M\uF0B3"), deck::TextType::Other);
    builder.setStyle(QByteArray::fromHex("03000000"
                                         "0000"
                                         "00000000" // 3 chars, nothing
                                         "03000000"
                                         "00008000"
                                         "0100"), // symbols in font 1
                     {QStringLiteral("Times New Roman"), QStringLiteral("Symbol")});
    const deck::TextBody body = builder.build();
    ASSERT_EQ(body.paragraphs.size(), 1u);
    ASSERT_EQ(body.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(body.paragraphs[0].runs[0].props.symbolFont, QStringLiteral("Symbol"));
    EXPECT_FALSE(body.paragraphs[0].runs[0].props.font.has_value());
}

// A hyperlink's text is a run of its own, in the scheme's hyperlink colour
// and underlined, whatever its own colour; runs split where it begins and
// ends, and the text stays the same.
// Three paragraphs whose first runs name entry 0, entry 1 and no entry of
// the shape's numbering; entry 0 numbers "a)" from 3 ("c)"), entry 1 turns
// numbering off. The entries carry the optional fields that are stepped over.
const QByteArray kNumberedStyle = QByteArray::fromHex("02000000"
                                                      "0000"
                                                      "00000000"
                                                      "02000000"
                                                      "0000"
                                                      "00000000"
                                                      "02000000"
                                                      "0000"
                                                      "00000000"
                                                      "02000000"
                                                      "003c0000"
                                                      "0000" // names entry 0
                                                      "02000000"
                                                      "003c0000"
                                                      "0004" // names entry 1
                                                      "02000000"
                                                      "00000000"); // names none
const QByteArray kNumbering = QByteArray::fromHex("00000003"
                                                  "0100"
                                                  "0900"
                                                  "0300" // numbered, alphaLcParenR from 3
                                                  "00001000"
                                                  "00000000" // character part, with its extension
                                                  "60000000"
                                                  "0000"
                                                  "00000000" // text properties: bidi, extension
                                                  "00000002"
                                                  "0000"
                                                  "00000000"
                                                  "00000000"); // not numbered

TEST(StyledTextBuilderTest, NumbersParagraphsAsTheEntryTheirFirstRunNames)
{
    StyledTextBuilder builder(QStringLiteral("a\rb\rc"), deck::TextType::Body);
    builder.setStyle(kNumberedStyle, {});
    builder.setNumbering(readAutoNumbering(kNumbering));
    const deck::TextBody body = builder.build();
    ASSERT_EQ(body.paragraphs.size(), 3u);
    EXPECT_EQ(body.paragraphs[0].props.bullet.numbering, QStringLiteral("alphaLcParenR"));
    EXPECT_EQ(body.paragraphs[0].props.bullet.numberingStart, 3);
    EXPECT_EQ(body.paragraphs[1].props.bullet.numbering, QString());
    // A run that names no entry takes the first.
    EXPECT_EQ(body.paragraphs[2].props.bullet.numbering, QStringLiteral("alphaLcParenR"));
}

// Numbering cut short keeps the entries read whole before the cut.
TEST(StyledTextBuilderTest, ReadsTheNumberingEntriesBeforeACut)
{
    const qsizetype firstEntry = 10 + 8 + 10; // its paragraph, character and text parts
    for (qsizetype cut = 0; cut <= kNumbering.size(); ++cut) {
        const auto entries = readAutoNumbering(QByteArrayView(kNumbering).first(cut));
        const std::size_t whole = cut == kNumbering.size() ? 2 : cut >= firstEntry ? 1 : 0;
        EXPECT_EQ(entries.size(), whole) << "cut at " << cut;
    }
}

// The bullet takes the text's font, colour and size where its flags say it
// has none of its own, whatever the fields after them give.
TEST(StyledTextBuilderTest, ABulletWithoutItsOwnColourTakesTheTexts)
{
    struct Case {
        const char *flags;
        bool ownColour;
    };
    for (const Case &each : {Case{"0500", true}, Case{"0100", false}}) {
        StyledTextBuilder builder(QStringLiteral("x"), deck::TextType::Other);
        // hasBullet, bulletHasColor and bulletColor: bullet flags, then red.
        const QByteArray style = QByteArray::fromHex("02000000"
                                                     "0000"
                                                     "25000000")
                                 + QByteArray::fromHex(each.flags)
                                 + QByteArray::fromHex("ff0000fe");
        builder.setStyle(style, {});
        const deck::Bullet bullet = builder.build().paragraphs.at(0).props.bullet;
        EXPECT_EQ(bullet.visible, true);
        ASSERT_TRUE(bullet.colour.has_value()) << each.flags;
        EXPECT_EQ(bullet.colour->isSet(), each.ownColour) << each.flags;
    }
}

TEST(StyledTextBuilderTest, ShowsHyperlinksInTheHyperlinkColourUnderlined)
{
    StyledTextBuilder builder(QStringLiteral("see the link\rnext"), deck::TextType::Other);
    builder.setStyle(QByteArray::fromHex("12000000"
                                         "0000"
                                         "00000000" // 18 chars
                                         "12000000"
                                         "00000400"
                                         "010203fe"), // red
                     {});
    builder.addHyperlink(4, 12);
    builder.addHyperlink(40, 50); // beyond the text: left out
    const deck::TextBody body = builder.build();
    ASSERT_EQ(body.paragraphs.size(), 2u);
    const auto &runs = body.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, QStringLiteral("see "));
    EXPECT_EQ(runs[0].props.colour->kind, deck::ColourRef::Kind::Rgb);
    EXPECT_FALSE(runs[0].props.underline.has_value());
    EXPECT_EQ(runs[1].text, QStringLiteral("the link"));
    EXPECT_EQ(runs[1].props.colour->kind, deck::ColourRef::Kind::Scheme);
    EXPECT_EQ(runs[1].props.colour->scheme, int(deck::ColourScheme::AccentHyperlink));
    EXPECT_EQ(runs[1].props.underline, true);
    EXPECT_FALSE(body.paragraphs[1].runs[0].props.underline.has_value());
    EXPECT_EQ(objectModelText(body, 1), QStringLiteral("see the link\rnext"));
}

} // namespace
} // namespace calvenne::ppt
