/*
 * Tests readPptDeck on small decks built byte by byte with the pptfixture helpers, so each test
 * controls exactly which records a shape carries. read chains deck, pptFile and readPptDeck.
 * expectShapes compares each shape's kind and object-model text in the same way as the corpus
 * tests. The cases cover shape kinds and order, groups and tables, text encodings and limits,
 * outline references, fields, adjust values, autofit, anchors, headers and footers, shadows,
 * shaded fills and text-box hyperlinks.
 */
#include "DeckBuilder.h"
#include "ObjectModelText.h"
#include "PptFixtureBuilder.h"
#include "PptReader.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calvenne;
using namespace calvenne::ppt;
using namespace pptfixture;
using Kind = deck::ShapeModel::Kind;

namespace {

// Shape types, passed to shape as the FSP's instance.
constexpr quint16 kRectangle = 1, kLine = 20, kStraightConnector = 32, kPicture = 75,
                  kTextBox = 202;
// Record types of an embedded external object and its atom.
constexpr quint16 kExOleEmbed = 0x0FCC, kExOleObjAtom = 0x0FC3;

const QString kCr(QChar(0x000D));
const QString kVt(QChar(0x000B));

QByteArray oleObject(quint32 exObjId, quint32 subtype)
{
    // The object id is the third field and the subtype the fourth. The first test expects subtype
    // 3 to read as an OLE object and 0x0E as a chart.
    return container(kExOleEmbed,
                     {atom(kExOleObjAtom,
                           u32(1) + u32(0) + u32(exObjId) + u32(subtype) + u32(0) + u32(0), 0, 1)});
}

deck::DeckModel read(const QList<SlideFixture> &slides, const QList<QByteArray> &objects = {})
{
    // Each test's deck goes the same way a file on disk would: document stream, compound file,
    // reader.
    return readPptDeck(pptFile(pptfixture::deck(slides, objects)));
}

struct Expected {
    Kind kind;
    // std::nullopt when the object model reports no text, an empty QString when it reports empty
    // text.
    std::optional<QString> text;
};

void expectShapes(const deck::SlideModel &slide, const std::vector<Expected> &expected)
{
    // Asserted so that the loop never indexes past either list.
    ASSERT_EQ(slide.shapes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "shape " << i + 1);
        EXPECT_EQ(slide.shapes[i].kind, expected[i].kind);
        EXPECT_EQ(objectModelText(slide.shapes[i], slide.number), expected[i].text);
    }
}

} // namespace

TEST(PptReaderDrawingTest, ShapesComeInDrawingOrderWithTheirKindsAndTexts)
{
    SlideFixture slide;
    slide.outlineTexts = {QStringLiteral("Title"), "Body" + kCr + "second" + kVt + "line"};
    // Ten shapes are drawn and nine come back. The last one differs from the default flags 0xA00
    // only by 0x400 and is left out.
    slide.shapes = {
        shape(kRectangle, {placeholderData(), outlineTextRef(1)}),
        shape(kTextBox, {textChars(QStringLiteral("Hello 世界"))}),
        shape(kRectangle),
        shape(kPicture),
        shape(kLine),
        shape(kStraightConnector),
        shape(kPicture, {externalObjectRef(7)}),
        shape(kPicture, {externalObjectRef(8)}),
        shape(kRectangle, {placeholderData(), outlineTextRef(0)}),
        // The slide's background is not one of its shapes.
        shape(kRectangle, {}, 0xA00 | 0x400),
    };
    // A shape in the DgContainer but outside the top-level group. It is not among the slide's
    // shapes either.
    slide.drawingExtras = {shape(kRectangle, {}, 0xC00)};
    // The two external objects get ids 7 and 8, matching the two externalObjectRef pictures.
    const deck::DeckModel deckModel = read({slide}, {oleObject(7, 3), oleObject(8, 0x0E)});

    ASSERT_EQ(deckModel.slides.size(), 1u);
    // The first placeholder points at text 1 and the last at text 0, so each gets its referenced
    // text whatever its place in the drawing. A rectangle without text gives empty text, while a
    // picture gives none. Both line types read as Line, and the two pictures take their kinds from
    // the objects' subtypes.
    expectShapes(deckModel.slides[0],
                 {
                     {Kind::Placeholder, "Body" + kCr + "second" + kVt + "line"},
                     {Kind::TextBox, QStringLiteral("Hello 世界")},
                     {Kind::AutoShape, QString()},
                     {Kind::Picture, std::nullopt},
                     {Kind::Line, std::nullopt},
                     {Kind::Line, std::nullopt},
                     {Kind::OleObject, std::nullopt},
                     {Kind::Chart, std::nullopt},
                     {Kind::Placeholder, QStringLiteral("Title")},
                 });
}

TEST(PptReaderDrawingTest, GroupIsOneShapeCarryingItsMembersText)
{
    SlideFixture slide;
    slide.shapes = {
        group({shape(kTextBox, {textChars("A")}), shape(kPicture),
               group({shape(kRectangle, {textBytes("B")}), shape(kRectangle)})}),
        group({shape(kPicture), shape(kLine)}),
        group({shape(kRectangle), shape(kRectangle)}),
        shape(kTextBox, {textChars("after")}),
    };
    // A group's text joins its members' texts with a carriage return, nested groups included,
    // giving "A" then the inner "B". A group whose members carry no text reports none. One whose
    // members have empty text reports an empty string.
    expectShapes(read({slide}).slides[0], {
                                              {Kind::Group, "A" + kCr + "B"},
                                              {Kind::Group, std::nullopt},
                                              {Kind::Group, QString()},
                                              {Kind::TextBox, QStringLiteral("after")},
                                          });
}

TEST(PptReaderDrawingTest, TableCellsAreReadRowByRow)
{
    SlideFixture slide;
    // Drawn column by column; read row by row.
    slide.shapes = {group({shape(kRectangle, {childAnchor(0, 0), textChars("r1c1")}),
                           shape(kRectangle, {childAnchor(0, 50), textChars("r2c1")}),
                           shape(kRectangle, {childAnchor(90, 0), textChars("r1c2")}),
                           shape(kRectangle, {childAnchor(90, 50), textChars("r2c2")}),
                           shape(kLine, {childAnchor(0, 0)})},
                          true)};
    // Tops 0 and 50 make the rows and lefts 0 and 90 the columns, so reading by row gives r1c1,
    // r1c2, r2c1, r2c2. The line member has no text and adds nothing. The whole group is one Table
    // shape.
    expectShapes(read({slide}).slides[0],
                 {{Kind::Table, "r1c1" + kCr + "r1c2" + kCr + "r2c1" + kCr + "r2c2"}});
}

TEST(PptReaderDrawingTest, TextBytesAreLowBytesOfUnicode)
{
    SlideFixture slide;
    slide.shapes = {shape(kTextBox, {textBytes("caf\xE9 \x80")})};
    // 0xE9 becomes é and 0x80 becomes U+0080. Each byte is taken as the code point of the same
    // value, with no code page.
    expectShapes(read({slide}).slides[0], {{Kind::TextBox, QStringLiteral("café \u0080")}});
}

// Cut where the builder cuts; see TextFrameBoundsTest.
TEST(PptReaderDrawingTest, TextFramesAreCutAtTheirBounds)
{
    SlideFixture slide;
    slide.shapes = {
        shape(kTextBox,
              {textBytes(QByteArray(deck::DeckLimits::kMaxTextFrameSize + 10, 'a') + "\rgone")}),
        shape(kTextBox, {textBytes("x" + QByteArray(deck::DeckLimits::kMaxLineBreaks + 1, '\v')
                                   + "gone\rnext")}),
    };
    // The first frame keeps kMaxTextFrameSize - 1 a's and loses its second paragraph. The second
    // keeps kMaxLineBreaks line breaks, drops the rest of that paragraph including "gone", and
    // goes on with "next".
    expectShapes(
        read({slide}).slides[0],
        {{Kind::TextBox, QString(deck::DeckLimits::kMaxTextFrameSize - 1, u'a')},
         {Kind::TextBox, "x" + kVt.repeated(deck::DeckLimits::kMaxLineBreaks) + kCr + "next"}});
}

TEST(PptReaderDrawingTest, OutlineReferenceOutsideTheSlideTextsGivesEmptyText)
{
    SlideFixture slide;
    slide.outlineTexts = {QStringLiteral("only")};
    // Index 5 with only one text in the slide list, and a placeholder with no reference at all,
    // both give empty text rather than no text.
    slide.shapes = {shape(kRectangle, {placeholderData(), outlineTextRef(5)}),
                    shape(kRectangle, {placeholderData()})};
    expectShapes(read({slide}).slides[0],
                 {{Kind::Placeholder, QString()}, {Kind::Placeholder, QString()}});
}

TEST(PptReaderDrawingTest, SlidesKeepTheirOwnOutlineTexts)
{
    SlideFixture first, second, empty;
    first.outlineTexts = {QStringLiteral("one")};
    first.shapes = {shape(kRectangle, {placeholderData(), outlineTextRef(0)})};
    second.outlineTexts = {QStringLiteral("two")};
    second.shapes = {shape(kRectangle, {placeholderData(), outlineTextRef(0)})};
    // The empty slide sits between the other two, so outlineTextRef(0) must resolve within each
    // slide's own texts: the third slide reads "two", not "one".
    const deck::DeckModel model = read({first, empty, second});
    ASSERT_EQ(model.slides.size(), 3u);
    expectShapes(model.slides[0], {{Kind::Placeholder, QStringLiteral("one")}});
    // A slide with no shapes gives an empty list.
    expectShapes(model.slides[1], {});
    expectShapes(model.slides[2], {{Kind::Placeholder, QStringLiteral("two")}});
}

TEST(PptReaderDrawingTest, SlideNumberFieldShowsTheSlidesNumber)
{
    constexpr quint16 kClientTextbox = 0xF00D, kTextCharsAtom = 0x0FA0, kSlideNumberMCAtom = 0x0FD8;
    QByteArray chars;
    for (QChar c : QStringLiteral("Page * of *"))
        chars += u16(c.unicode());
    // Fields at 5 and 10; the one at 3 stands on no "*" and is ignored.
    const QByteArray textbox = container(
        kClientTextbox, {atom(kTextCharsAtom, chars), atom(kSlideNumberMCAtom, u32(10)),
                         atom(kSlideNumberMCAtom, u32(5)), atom(kSlideNumberMCAtom, u32(3))});
    // In "Page * of *" the stars stand at 5 and 10, and position 3 holds an "e". The atoms come
    // with 10 before 5, and the result is the same.
    SlideFixture slide;
    slide.shapes = {shape(kTextBox, {textbox})};
    // The empty slide first makes this slide number 2, so both fields show 2.
    const deck::DeckModel model = read({SlideFixture{}, slide});
    expectShapes(model.slides[1], {{Kind::TextBox, QStringLiteral("Page 2 of 2")}});
}

// A file keeps only the adjust values that differ from the type's default:
// those it leaves out before one it keeps are unset, not the next one moved
// up.
TEST(PptReaderDrawingTest, AdjustValuesKeepTheirPlaces)
{
    constexpr quint16 kOptions = 0xF00B, kRightArrow = 13;
    // Only ids 0x0148 and 0x014A are set. The reader puts their values in the second and fourth
    // slots and leaves the first and third NaN. -123 goes in as its two's-complement bits and must
    // come back signed.
    const QByteArray table = u16(0x0148) + u32(8000) + u16(0x014A) + u32(quint32(-123));
    SlideFixture slide;
    // Instance 2 for the two entries and version 3, as properties would write them.
    slide.shapes = {shape(kRightArrow, {atom(kOptions, table, 2, 3)})};
    const deck::DeckModel deckModel = read({slide});
    ASSERT_EQ(deckModel.slides.at(0).shapes.size(), 1u);
    const std::vector<double> &adjust = deckModel.slides[0].shapes[0].geometry.adjust;
    // Four slots, as far as the highest one set.
    ASSERT_EQ(adjust.size(), 4u);
    EXPECT_TRUE(std::isnan(adjust[0]));
    EXPECT_EQ(adjust[1], 8000);
    EXPECT_TRUE(std::isnan(adjust[2]));
    EXPECT_EQ(adjust[3], -123);
}

// The presentation program shrinks a body placeholder's text to fit it,
// unless the frame is set to grow with its text instead; titles and text
// boxes keep their sizes.
TEST(PptReaderDrawingTest, BodyPlaceholdersShrinkTheirTextToFit)
{
    // Placeholder types passed to placeholderData for a title and a body.
    constexpr quint8 kTitle = 0x0D, kBody = 0x0E;
    constexpr quint16 kTextBooleans = 0x00BF;
    constexpr quint32 kGrowsWithText = 0x00020002;
    SlideFixture slide;
    slide.outlineTexts = {QStringLiteral("Title"), QStringLiteral("Body"), QStringLiteral("Grows")};
    slide.shapes = {
        shape(kRectangle, {placeholderData(kTitle), outlineTextRef(0)}),
        shape(kRectangle, {placeholderData(kBody), outlineTextRef(1)}),
        shape(kRectangle, {properties({{kTextBooleans, kGrowsWithText}}), placeholderData(kBody),
                           outlineTextRef(2)}),
        shape(kTextBox, {textChars(QStringLiteral("Box"))}),
    };
    const deck::SlideModel model = read({slide}).slides.at(0);
    ASSERT_EQ(model.shapes.size(), 4u);
    std::vector<bool> shrinks;
    for (const deck::ShapeModel &shape : model.shapes) {
        ASSERT_TRUE(shape.text);
        shrinks.push_back(shape.text->shrinkOnOverflow);
    }
    // Only the plain body placeholder shrinks. The body whose text booleans carry kGrowsWithText
    // keeps its text size, as do the title and the text box.
    EXPECT_EQ(shrinks, (std::vector<bool>{false, true, false, false}));
}

// A slide's anchor record gives master units on the slide; some writers
// use it for group members too, in the group's own units.
TEST(PptReaderDrawingTest, AnchorRecordsOfGroupMembersAreInTheGroupsUnits)
{
    constexpr quint16 kClientAnchor = 0xF010;
    // In the record's order: top 10, left 20, right 120, bottom 60.
    const QByteArray anchor = atom(kClientAnchor, u16(10) + u16(20) + u16(120) + u16(60));
    SlideFixture slide;
    slide.shapes = {shape(kRectangle, {anchor}), group({shape(kRectangle, {anchor})})};
    const deck::SlideModel model = read({slide}).slides.at(0);
    ASSERT_EQ(model.shapes.size(), 2u);
    // 914400 EMU to the inch over 576 master units gives 1587.5, so left 20 becomes 31750 EMU.
    constexpr double kEmuPerMasterUnit = 914400.0 / 576.0;
    EXPECT_EQ(model.shapes[0].anchor, QRectF(20 * kEmuPerMasterUnit, 10 * kEmuPerMasterUnit,
                                             100 * kEmuPerMasterUnit, 50 * kEmuPerMasterUnit));
    ASSERT_EQ(model.shapes[1].children.size(), 1u);
    // The member's anchor is not scaled: left 20, top 10, width 100, height 50.
    EXPECT_EQ(model.shapes[1].children[0].anchor, QRectF(20, 10, 100, 50));
}

// A slide's own header and footer settings, and the date and footer fields
// its text holds.
TEST(PptReaderDrawingTest, ReadsTheSlidesHeadersFootersAndTheirFields)
{
    constexpr quint16 kHeadersFooters = 0x0FD9, kHeadersFootersAtom = 0x0FDA, kCString = 0x0FBA,
                      kClientTextbox = 0xF00D, kTextCharsAtom = 0x0FA0, kGenericDateMCAtom = 0x0FF8,
                      kFooterMCAtom = 0x0FFA;
    QByteArray footer, stars;
    for (QChar c : QStringLiteral("Footer"))
        footer += u16(c.unicode());
    for (QChar c : QStringLiteral("* *"))
        stars += u16(c.unicode());
    SlideFixture slide;
    // Date format 3, date shown as the user typed it (none here), slide
    // number and footer shown.
    slide.slideExtras = {container(
        kHeadersFooters, {atom(kHeadersFootersAtom, u16(3) + u16(0x01 | 0x04 | 0x08 | 0x20)),
                          atom(kCString, footer, 2)})};
    // The text "* *" has a footer field at 2 and a date field at 0.
    slide.shapes = {
        shape(kTextBox,
              {container(kClientTextbox, {atom(kTextCharsAtom, stars), atom(kFooterMCAtom, u32(2)),
                                          atom(kGenericDateMCAtom, u32(0))})})};
    const deck::SlideModel model = read({slide}).slides.at(0);

    const deck::HeaderFooter &settings = model.headerFooter;
    EXPECT_TRUE(settings.date);
    EXPECT_TRUE(settings.slideNumber);
    EXPECT_TRUE(settings.footer);
    EXPECT_EQ(settings.footerText, QStringLiteral("Footer"));
    EXPECT_EQ(settings.fixedDate, QString());
    EXPECT_EQ(settings.dateFormat, 3);
    ASSERT_EQ(model.shapes.size(), 1u);
    const auto &runs = model.shapes[0].text->paragraphs.at(0).runs;
    // Three runs: the date star, the space, and the footer star.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].field, deck::TextRun::Field::Date);
    EXPECT_EQ(runs[2].field, deck::TextRun::Field::Footer);
    // The object model still reports the stars the text holds.
    EXPECT_EQ(objectModelText(model.shapes[0], model.number), QStringLiteral("* *"));
}

// A shape casts a shadow when its shadow flag says so, in the colour,
// opacity and offsets its properties give or the defaults.
TEST(PptReaderDrawingTest, ShapesCastTheShadowsTheirPropertiesGive)
{
    constexpr quint16 kShadowColour = 0x0201, kShadowOffsetX = 0x0205, kShadowFlags = 0x023F;
    SlideFixture slide;
    // The first shape's flags turn a shadow on, with a colour and an x offset. The second shape's
    // flags leave it off, and the third has no properties at all.
    slide.shapes = {
        shape(kRectangle, {properties({{kShadowFlags, 0x00020002},
                                       {kShadowColour, 0x00FF0000},
                                       {kShadowOffsetX, quint32(-12700)}})}),
        shape(kRectangle, {properties({{kShadowFlags, 0x00020000}})}),
        shape(kRectangle),
    };
    const deck::SlideModel model = read({slide}).slides.at(0);
    ASSERT_EQ(model.shapes.size(), 3u);
    ASSERT_TRUE(model.shapes[0].shadow);
    const deck::Shadow &shadow = *model.shapes[0].shadow;
    EXPECT_EQ(shadow.colour.rgb, 0x0000FFu); // stored as blue, green, red
    EXPECT_EQ(shadow.offsetX, -12700);
    // Neither the y offset nor the opacity is given, so 25400 and 1.0 are the reader's defaults.
    EXPECT_EQ(shadow.offsetY, 25400);
    EXPECT_EQ(shadow.opacity, 1.0);
    EXPECT_FALSE(model.shapes[1].shadow);
    EXPECT_FALSE(model.shapes[2].shadow);
}

// A shaded fill's focus in the file is where its second colour stands,
// the first at both ends around it when it stands inside; the model keeps
// where the fill colour stands.
TEST(PptReaderDrawingTest, ShadedFillsKeepTheirColoursWhereTheFocusSays)
{
    constexpr quint16 kFillType = 0x0180, kFillColour = 0x0181, kBackColour = 0x0183,
                      kFocus = 0x018C;
    // Fill type 7 is what this test names kShade. Colours are in the file's byte order: kRed is
    // 0x0000FF in the file and 0xFF0000 in the model, and kBlue is the other way round.
    constexpr quint32 kShade = 7, kRed = 0x0000FF, kBlue = 0xFF0000;
    struct Case {
        qint32 focus;
        quint32 colour;
        double modelFocus;
    } cases[] = {{100, 0xFF0000, 100}, {0, 0xFF0000, 0}, {50, 0x0000FF, 50}, {-50, 0xFF0000, 50}};
    SlideFixture slide;
    for (const Case &c : cases) {
        slide.shapes.append(shape(kRectangle, {properties({{kFillType, kShade},
                                                           {kFillColour, kRed},
                                                           {kBackColour, kBlue},
                                                           {kFocus, quint32(c.focus)}})}));
    }
    const deck::SlideModel model = read({slide}).slides.at(0);
    ASSERT_EQ(model.shapes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const deck::Fill &fill = model.shapes[i].fill;
        SCOPED_TRACE(cases[i].focus);
        EXPECT_EQ(fill.type, deck::Fill::Type::Gradient);
        EXPECT_EQ(fill.colour.rgb, cases[i].colour);
        EXPECT_EQ(fill.gradientFocus, cases[i].modelFocus);
    }
}

// Text a mouse click acts on follows its action records in the text box;
// a text box's own hyperlinks reach its runs.
TEST(PptReaderDrawingTest, ReadsTheHyperlinksOfTextBoxes)
{
    constexpr quint16 kClientTextbox = 0xF00D, kTextCharsAtom = 0x0FA0, kInteractiveInfo = 0x0FF2,
                      kInteractiveInfoAtom = 0x0FF3, kTextInteractiveInfoAtom = 0x0FDF;
    constexpr quint8 kHyperlinkAction = 4;
    QByteArray chars;
    for (QChar c : QStringLiteral("go here now"))
        chars += u16(c.unicode());
    // One InteractiveInfo container plus the text range it acts on. The action kind is the byte
    // after the atom's two leading words.
    const auto action = [&](quint8 kind, quint32 begin, quint32 end) {
        return QList<QByteArray>{
            container(kInteractiveInfo,
                      {atom(kInteractiveInfoAtom,
                            u32(0) + u32(1) + QByteArray(1, char(kind)) + QByteArray(7, '\0'))}),
            atom(kTextInteractiveInfoAtom, u32(begin) + u32(end))};
    };
    SlideFixture slide;
    // A hyperlink over 3 to 7, and an action of kind 0 over 8 to 11.
    slide.shapes = {shape(
        kTextBox,
        {container(kClientTextbox, QList<QByteArray>{atom(kTextCharsAtom, chars)}
                                       + action(kHyperlinkAction, 3, 7) + action(0, 8, 11))})};
    const deck::SlideModel model = read({slide}).slides.at(0);
    ASSERT_EQ(model.shapes.size(), 1u);
    const auto &runs = model.shapes[0].text->paragraphs.at(0).runs;
    // In "go here now", the range 3 to 7 is "here", so the runs are "go ", "here" and " now". The
    // kind-0 range splits nothing off the last run.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, QStringLiteral("here"));
    EXPECT_EQ(runs[1].props.underline, true);
    // An action of no kind makes no hyperlink.
    EXPECT_EQ(runs[2].text, QStringLiteral(" now"));
    EXPECT_FALSE(runs[2].props.underline.has_value());
}
