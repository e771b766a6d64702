/*
 * Table-driven tests of objectModelText, which turns a shape model into the text an object model
 * would report for it, with slide number 7. Small helpers build text bodies, text boxes, pictures
 * and group or table containers. Each TextCase pairs a shape with its expected result, where
 * nullopt means the shape has no text at all, as opposed to empty text. The case name becomes the
 * test name.
 */
#include "ObjectModelText.h"

#include <gtest/gtest.h>

namespace calvenne::deck {
namespace {

using Kind = ShapeModel::Kind;

// Each inner list is one paragraph. An empty inner list gives a paragraph with no runs.
TextBody body(std::initializer_list<std::initializer_list<TextRun>> paragraphs)
{
    TextBody text;
    for (const auto &runs : paragraphs) {
        Paragraph paragraph;
        paragraph.runs.assign(runs);
        text.paragraphs.push_back(paragraph);
    }
    return text;
}

TextRun run(const char16_t *text)
{
    return TextRun{QString::fromUtf16(text), {}, TextRun::Field::None};
}

TextRun slideNumberField()
{
    // The run stores "*", yet the expected text shows 7, so the field's output comes from the
    // slide number passed to objectModelText.
    return TextRun{QStringLiteral("*"), {}, TextRun::Field::SlideNumber};
}

ShapeModel textShape(const char16_t *text, QPointF at = {})
{
    ShapeModel shape;
    shape.kind = Kind::TextBox;
    // Every shape is 10 by 10 at the given point. Only the top-left corner matters for ordering
    // table cells.
    shape.anchor = QRectF(at, QSizeF(10, 10));
    shape.text = body({{run(text)}});
    return shape;
}

ShapeModel picture(QPointF at = {})
{
    ShapeModel shape;
    shape.kind = Kind::Picture;
    shape.anchor = QRectF(at, QSizeF(10, 10));
    return shape;
}

ShapeModel container(Kind kind, std::vector<ShapeModel> children)
{
    ShapeModel shape;
    shape.kind = kind;
    shape.children = std::move(children);
    return shape;
}

struct TextCase {
    const char *name;
    ShapeModel shape;
    std::optional<QString> expected;
};

std::vector<TextCase> textCases()
{
    const QString cr(QChar(0x000D));
    return {
        {"ParagraphsJoinedByCarriageReturns",
         [] {
             ShapeModel shape = textShape(u"");
             shape.text = body({{run(u"Title "), run(u"run")}, {run(u"line\u000Bbreak")}, {}});
             return shape;
         }(),
         "Title run" + cr + QStringLiteral("line\u000Bbreak") + cr},
        {"SlideNumberFieldShowsTheNumber",
         [] {
             ShapeModel shape = textShape(u"");
             shape.text = body({{run(u"Page "), slideNumberField(), run(u" of 9")}});
             return shape;
         }(),
         QStringLiteral("Page 7 of 9")},
        {"ShapeWithoutFrameHasNoText", picture(), std::nullopt},
        {"GroupSkipsMembersWithoutTextAndEmptyTexts",
         container(Kind::Group, {textShape(u"a"), picture(), textShape(u""), textShape(u"b")}),
         "a" + cr + "b"},
        {"GroupOfBlankFramesIsBlank", container(Kind::Group, {textShape(u""), textShape(u"")}),
         QString()},
        {"GroupOfPicturesHasNoText", container(Kind::Group, {picture(), picture()}), std::nullopt},
        {"TableReadsCellsRowByRowWhateverTheStoredOrder",
         container(Kind::Table, {textShape(u"r2c1", {0, 20}), textShape(u"r1c2", {20, 0}),
                                 textShape(u"r1c1", {0, 0}), textShape(u"r2c2", {20, 20})}),
         "r1c1" + cr + "r1c2" + cr + "r2c1" + cr + "r2c2"},
        {"GroupInATableStandsWhereItsFirstMemberStands",
         container(Kind::Table, {textShape(u"second", {0, 20}),
                                 container(Kind::Group, {textShape(u"first", {0, 0}),
                                                         textShape(u"too", {50, 50})})}),
         "first" + cr + "too" + cr + "second"},
        {"GroupKeepsZOrderWhateverThePlaces",
         container(Kind::Group, {textShape(u"back", {0, 20}), textShape(u"front", {0, 0})}),
         "back" + cr + "front"},
    };
}

class ObjectModelTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ObjectModelTextTest, GivesWhatTheObjectModelReports)
{
    // 7 is the slide number that the field case expects to see in place of the field.
    EXPECT_EQ(objectModelText(GetParam().shape, 7), GetParam().expected);
}

// GoogleTest allows only letters, digits and underscores in these names, so each case name is
// written as a single identifier.
INSTANTIATE_TEST_SUITE_P(Shapes, ObjectModelTextTest, testing::ValuesIn(textCases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace calvenne::deck
