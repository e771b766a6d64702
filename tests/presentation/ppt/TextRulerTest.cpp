#include "TextRuler.h"

#include "PptRecord.h"

#include <gtest/gtest.h>

namespace calvenne::ppt {
namespace {

constexpr double kUnit = kEmuPerMasterUnit;

deck::TextBody paragraphsAtLevels(std::initializer_list<int> levels)
{
    deck::TextBody body;
    for (int level : levels) {
        deck::Paragraph paragraph;
        paragraph.level = level;
        body.paragraphs.push_back(paragraph);
    }
    return body;
}

// A default tab size, two tab stops, the first level's indent and the
// second level's margin and indent, each only when the mask says so.
TEST(TextRulerTest, ReadsTheFieldsItsMaskNames)
{
    const TextRuler ruler = TextRuler::parse(
        QByteArray::fromHex("15030000" // default tab size, tab stops, indent 1, margin 2, indent 2
                            "4002"     // default tab size 576 (an inch)
                            "0200"
                            "2001"
                            "0000" // two stops: 288 left,
                            "4002"
                            "0200" //            576 right
                            "ee00" // indent 1
                            "3b02"
                            "8701")); // margin 2, indent 2
    EXPECT_EQ(ruler.defaultTabSize, 576 * kUnit);
    ASSERT_EQ(ruler.tabStops.size(), 2u);
    EXPECT_EQ(ruler.tabStops[0].position, 288 * kUnit);
    EXPECT_EQ(ruler.tabStops[0].align, deck::TabStop::Align::Left);
    EXPECT_EQ(ruler.tabStops[1].align, deck::TabStop::Align::Right);
    EXPECT_FALSE(ruler.leftMargins[0]);
    EXPECT_EQ(ruler.indents[0], 0xEE * kUnit);
    EXPECT_EQ(ruler.leftMargins[1], 0x23B * kUnit);
    EXPECT_EQ(ruler.indents[1], 0x187 * kUnit);
    EXPECT_FALSE(ruler.indents[2]);
}

TEST(TextRulerTest, KeepsWhatItReadBeforeTheRecordIsCutShort)
{
    const TextRuler ruler = TextRuler::parse(QByteArray::fromHex("01010000"
                                                                 "4002"
                                                                 "ee"));
    EXPECT_EQ(ruler.defaultTabSize, 576 * kUnit);
    EXPECT_FALSE(ruler.indents[0]);
    EXPECT_FALSE(TextRuler::parse(QByteArray::fromHex("0101")).defaultTabSize);
}

// The ruler stands in for the master's margins and indents, level by
// level, but a paragraph's own values win.
TEST(TextRulerTest, GivesParagraphsWhatTheyDoNotSetThemselves)
{
    TextRuler ruler;
    ruler.leftMargins = {10.0, 20.0, std::nullopt, std::nullopt, std::nullopt};
    ruler.indents = {1.0, 2.0, std::nullopt, std::nullopt, std::nullopt};
    ruler.defaultTabSize = 100;
    deck::TextBody body = paragraphsAtLevels({0, 1, 2, 1});
    body.paragraphs[3].props.leftMargin = 99;
    ruler.applyTo(body);

    EXPECT_EQ(body.paragraphs[0].props.leftMargin, 10.0);
    EXPECT_EQ(body.paragraphs[0].props.indent, 1.0);
    EXPECT_EQ(body.paragraphs[1].props.leftMargin, 20.0);
    EXPECT_FALSE(body.paragraphs[2].props.leftMargin);
    EXPECT_EQ(body.paragraphs[2].props.defaultTabSize, 100.0);
    EXPECT_EQ(body.paragraphs[3].props.leftMargin, 99.0);
    EXPECT_EQ(body.paragraphs[3].props.indent, 2.0);
}

} // namespace
} // namespace calvenne::ppt
