// What a slide takes from its layout, master and theme: placeholder boxes,
// text levels, theme fonts, and the master shapes and background drawn
// under it.
#include "PackageBuilder.h"
#include "PptxReader.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace calvenne::pptx {
namespace {

using test::presentationPackage;
using test::sheetXml;
using test::slideXml;
using test::withSheets;

// English Metric Units per inch, as in the drawing tests.
constexpr double kInch = 914400;

// Writes an a:xfrm for a box given in inches, truncating each value to whole EMU.
QByteArray box(double left, double top, double width, double height)
{
    const auto emu = [](double inches) { return QByteArray::number(qint64(inches * kInch)); };
    return "<a:xfrm><a:off x=\"" + emu(left) + "\" y=\"" + emu(top) + "\"/><a:ext cx=\""
           + emu(width) + "\" cy=\"" + emu(height) + "\"/></a:xfrm>";
}

QRectF inches(double left, double top, double width, double height)
{
    return QRectF(left * kInch, top * kInch, width * kInch, height * kInch);
}

// A placeholder: its ph attributes, what its p:spPr holds and its text
// body's inside (lstStyle and paragraphs).
QByteArray placeholder(const QByteArray &ph, const QByteArray &properties,
                       const QByteArray &body = {})
{
    // The ph attributes pick how the placeholder is matched up the chain: by type, by idx, or
    // both.
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"P\"/><p:cNvSpPr/><p:nvPr><p:ph " + ph
           + "/></p:nvPr></p:nvSpPr><p:spPr>" + properties + "</p:spPr><p:txBody><a:bodyPr/>" + body
           + "</p:txBody></p:sp>";
}

// Not a placeholder, so it takes the presentation's default text style instead of a master text
// style.
QByteArray rectangle(const QByteArray &properties, const QByteArray &body = "<a:p/>")
{
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"3\" name=\"R\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>"
           + properties + "<a:prstGeom prst=\"rect\"/></p:spPr><p:txBody><a:bodyPr/>" + body
           + "</p:txBody></p:sp>";
}

// An identity colour map, the master text styles (title, body, other) inside p:txStyles, and an
// optional background.
QByteArray master(const QByteArray &tree, const QByteArray &textStyles = {},
                  const QByteArray &background = {})
{
    return sheetXml(
        "sldMaster", tree,
        R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2"
 accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>
<p:txStyles>)"
            + textStyles + "</p:txStyles>",
        background);
}

// masterClrMapping keeps the master's colour map; attributes such as showMasterSp go on the
// layout's root element.
QByteArray layout(const QByteArray &tree, const QByteArray &attributes = {},
                  const QByteArray &background = {})
{
    return sheetXml("sldLayout", tree, "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>",
                    background, attributes);
}

// presentationChildren goes into the presentation part, which is where the default text style test
// puts its p:defaultTextStyle.
deck::DeckModel read(const QList<QByteArray> &slides, const QByteArray &layoutXml,
                     const QByteArray &masterXml, const QByteArray &presentationChildren = {})
{
    test::PackageBuilder package = presentationPackage(slides, presentationChildren);
    withSheets(package, int(slides.size()), layoutXml, masterXml);
    return readPptxDeck(package.zip());
}

TEST(PptxInheritanceTest, PlaceholderTakesItsBoxFromTheLayoutElseTheMaster)
{
    // The master defines a title box and a body box at idx 1.
    const QByteArray masterXml = master(placeholder("type=\"title\"", box(1, 0.5, 8, 1))
                                        + placeholder("type=\"body\" idx=\"1\"", box(1, 2, 8, 4)));
    // The layout's title keeps the master's box; its content placeholder
    // has a box of its own.
    const QByteArray layoutXml =
        layout(placeholder("type=\"title\"", {}) + placeholder("idx=\"1\"", box(0.5, 1.5, 4, 5)));
    // Four slide placeholders: a title, idx 1, a body at an idx the layout lacks, and idx 1 with
    // its own box.
    const deck::DeckModel deck =
        read({slideXml(placeholder("type=\"title\"", {}, "<a:p/>")
                       + placeholder("idx=\"1\"", {}, "<a:p/>")
                       + placeholder("type=\"body\" idx=\"9\"", {}, "<a:p/>")
                       + placeholder("idx=\"1\"", box(2, 2, 1, 1), "<a:p/>"))},
             layoutXml, masterXml);
    const std::vector<deck::ShapeModel> &shapes = deck.slides.at(0).shapes;
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0].anchor, inches(1, 0.5, 8, 1));
    // Matched by idx 1 to the layout's placeholder, whose own box is used.
    EXPECT_EQ(shapes[1].anchor, inches(0.5, 1.5, 4, 5));
    // No placeholder of the layout has index 9: the master's body it is.
    EXPECT_EQ(shapes[2].anchor, inches(1, 2, 8, 4));
    // Its own box wins.
    EXPECT_EQ(shapes[3].anchor, inches(2, 2, 1, 1));
}

TEST(PptxInheritanceTest, TextLevelsComeThroughLayoutMasterPlaceholderAndTextStyles)
{
    // Sizes are in hundredths of a point (4400 is 44 pt); +mj-lt names the theme's major Latin
    // font, and marL and indent are in EMU.
    const QByteArray textStyles = R"(<p:titleStyle><a:lvl1pPr algn="ctr"><a:defRPr sz="4400" b="1">
<a:solidFill><a:schemeClr val="tx2"/></a:solidFill><a:latin typeface="+mj-lt"/></a:defRPr></a:lvl1pPr></p:titleStyle>
<p:bodyStyle><a:lvl1pPr marL="342900" indent="-342900"><a:buChar char="&#8226;"/><a:defRPr sz="3200"/></a:lvl1pPr>
<a:lvl2pPr marL="742950" indent="-285750"><a:buChar char="-"/><a:defRPr sz="2800"/></a:lvl2pPr></p:bodyStyle>
<p:otherStyle><a:lvl1pPr><a:defRPr sz="1800"/></a:lvl1pPr></p:otherStyle>)";
    // The master's body placeholder right-aligns level 2 only.
    const QByteArray masterXml =
        master(placeholder("type=\"title\"", box(0, 0, 10, 1))
                   + placeholder("type=\"body\" idx=\"1\"", box(0, 1, 10, 6),
                                 "<a:lstStyle><a:lvl2pPr algn=\"r\"/></a:lstStyle><a:p/>"),
               textStyles);
    // The layout's placeholder changes only level 1's size.
    const QByteArray layoutXml = layout(placeholder(
        "idx=\"1\"", {},
        "<a:lstStyle><a:lvl1pPr><a:defRPr sz=\"2000\"/></a:lvl1pPr></a:lstStyle><a:p/>"));
    const deck::DeckModel deck = read(
        {slideXml(placeholder("type=\"title\"", {}, "<a:p><a:r><a:t>Title</a:t></a:r></a:p>")
                  + placeholder(
                      "idx=\"1\"", {},
                      "<a:p><a:r><a:t>one</a:t></a:r></a:p><a:p><a:pPr lvl=\"1\" marL=\"100000\"/>"
                      "<a:r><a:t>two</a:t></a:r></a:p>"))},
        layoutXml, masterXml);
    const std::vector<deck::ShapeModel> &shapes = deck.slides.at(0).shapes;
    ASSERT_EQ(shapes.size(), 2u);

    ASSERT_TRUE(shapes[0].text && shapes[0].text->inheritedStyle);
    const deck::TextStyleLevel &title = (*shapes[0].text->inheritedStyle)[0];
    // sz 4400 in hundredths of a point gives 44.
    EXPECT_EQ(title.character.size, 44.0);
    EXPECT_EQ(title.character.bold, true);
    // +mj-lt is replaced by the theme's major font.
    EXPECT_EQ(title.character.font, QStringLiteral("Calibri Light"));
    EXPECT_EQ(title.paragraph.align, deck::ParagraphProps::Align::Centre);
    ASSERT_TRUE(title.character.colour);
    EXPECT_EQ(title.character.colour->kind, deck::ColourRef::Kind::Rgb);
    EXPECT_EQ(title.character.colour->rgb, 0x44546Au); // tx2 -> dk2

    const deck::TextBody &body = *shapes[1].text;
    ASSERT_TRUE(body.inheritedStyle);
    const deck::ListStyle &levels = *body.inheritedStyle;
    // The layout's size over the master's text style; the body font of
    // the theme below everything.
    EXPECT_EQ(levels[0].character.size, 20.0);
    EXPECT_EQ(levels[0].character.font, QStringLiteral("Calibri"));
    // &#8226; in the body style is U+2022.
    EXPECT_EQ(levels[0].paragraph.bullet.character, QChar(0x2022));
    // The layout leaves level 2 alone, so the body style's 2800 gives 28 pt.
    EXPECT_EQ(levels[1].character.size, 28.0);
    // The right alignment comes from the master placeholder's own lstStyle, above the master's
    // text styles.
    EXPECT_EQ(levels[1].paragraph.align, deck::ParagraphProps::Align::Right);
    // The model keeps where the first line starts: margin plus indent.
    EXPECT_EQ(levels[1].paragraph.leftMargin, 742950.0);
    // marL 742950 plus indent -285750 puts the first line at 457200.
    EXPECT_EQ(levels[1].paragraph.indent, 742950.0 - 285750.0);
    // A paragraph's own margin goes with the indent it inherits.
    ASSERT_EQ(body.paragraphs.size(), 2u);
    EXPECT_EQ(body.paragraphs[1].level, 1);
    EXPECT_EQ(body.paragraphs[1].props.leftMargin, 100000.0);
    // The paragraph's marL of 100000 with the level-2 indent of -285750 puts the first line at
    // -185750.
    EXPECT_EQ(body.paragraphs[1].props.indent, 100000.0 - 285750.0);
}

// Autofit comes down from the master's placeholder like the other frame
// settings: shrinking text to fit with the scale the file stored, until a
// frame turns it off.
TEST(PptxInheritanceTest, TextShrinksToFitWhereItsFrameOrTheMastersSaysSo)
{
    // Replaces the empty bodyPr that placeholder() writes with one holding the given frame
    // settings.
    const auto withFrame = [](QByteArray shape, const QByteArray &frame) {
        return shape.replace("<a:bodyPr/>", "<a:bodyPr>" + frame + "</a:bodyPr>");
    };
    // The master's body placeholder turns shrink-to-fit on with no stored scale.
    const QByteArray masterXml = master(withFrame(
        placeholder("type=\"body\" idx=\"1\"", box(1, 2, 8, 4), "<a:p/>"), "<a:normAutofit/>"));
    const QByteArray body = "<a:p><a:r><a:t>text</a:t></a:r></a:p>";
    // In order: a placeholder inheriting the master's autofit, one with its own stored scale, one
    // turning autofit off, and a rectangle that is not a placeholder.
    const QByteArray slide = slideXml(
        placeholder("idx=\"1\"", {}, body)
        + withFrame(placeholder("idx=\"1\"", {}, body),
                    R"(<a:normAutofit fontScale="62500" lnSpcReduction="20000"/>)")
        + withFrame(placeholder("idx=\"1\"", {}, body), "<a:noAutofit/>") + rectangle({}, body));
    const deck::DeckModel deck = read({slide}, layout({}), masterXml);
    const std::vector<deck::ShapeModel> &shapes = deck.slides.at(0).shapes;
    ASSERT_EQ(shapes.size(), 4u);
    struct Expected {
        bool shrinks;
        double fontScale, lineSpacingReduction;
    } expected[] = {{true, 100, 0}, {true, 62.5, 20}, {false, 100, 0}, {false, 100, 0}};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        ASSERT_TRUE(shapes[i].text) << i;
        EXPECT_EQ(shapes[i].text->shrinkOnOverflow, expected[i].shrinks) << i;
        EXPECT_DOUBLE_EQ(shapes[i].text->fontScale, expected[i].fontScale) << i;
        EXPECT_DOUBLE_EQ(shapes[i].text->lineSpacingReduction, expected[i].lineSpacingReduction)
            << i;
        // Font-height line spacing is expected only for table cells, never for these frames.
        EXPECT_FALSE(shapes[i].text->fontLineHeight) << i;
    }
}

// Tab stops and the default tab size come from the paragraph, else from
// the levels it inherits; stops of another kind than left keep their kind.
TEST(PptxInheritanceTest, TabStopsComeFromTheParagraphElseItsLevel)
{
    // The master's level 1 has a default tab size of 0.5 in (457200 EMU) and one right-aligned
    // stop at 1 in.
    const QByteArray masterXml = master(placeholder(
        "type=\"body\" idx=\"1\"", box(1, 2, 8, 4),
        R"(<a:lstStyle><a:lvl1pPr defTabSz="457200"><a:tabLst><a:tab pos="914400" algn="r"/></a:tabLst>
</a:lvl1pPr></a:lstStyle><a:p/>)"));
    // The first paragraph sets a centred stop at 2 in and one with no algn at 3 in; the second
    // sets none.
    const QByteArray body =
        R"(<a:p><a:pPr><a:tabLst><a:tab pos="1828800" algn="ctr"/><a:tab pos="2743200"/>
</a:tabLst></a:pPr><a:r><a:t>own</a:t></a:r></a:p><a:p><a:r><a:t>inherited</a:t></a:r></a:p>)";
    const deck::DeckModel deck =
        read({slideXml(placeholder("idx=\"1\"", {}, body))}, layout({}), masterXml);
    const deck::TextBody &text = *deck.slides.at(0).shapes.at(0).text;
    ASSERT_EQ(text.paragraphs.size(), 2u);
    const std::vector<deck::TabStop> &own = text.paragraphs[0].props.tabStops;
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].position, 1828800.0);
    EXPECT_EQ(own[0].align, deck::TabStop::Align::Centre);
    EXPECT_EQ(own[1].position, 2743200.0);
    // A stop without algn is a left stop.
    EXPECT_EQ(own[1].align, deck::TabStop::Align::Left);
    // Inherited stops are not copied into the paragraph's props; they are found through
    // inheritedStyle.
    EXPECT_TRUE(text.paragraphs[1].props.tabStops.empty());
    ASSERT_TRUE(text.inheritedStyle);
    const deck::ParagraphProps &level = (*text.inheritedStyle)[0].paragraph;
    ASSERT_EQ(level.tabStops.size(), 1u);
    EXPECT_EQ(level.tabStops[0].position, 914400.0);
    EXPECT_EQ(level.tabStops[0].align, deck::TabStop::Align::Right);
    EXPECT_EQ(level.defaultTabSize, 457200.0);
}

TEST(PptxInheritanceTest, ShapesOtherThanPlaceholdersTakeTheDefaultTextStyleInTheThemesFonts)
{
    // Passed as a child of the presentation part; +mn-lt names the theme's minor Latin font.
    const QByteArray defaultStyle = R"(<p:defaultTextStyle><a:lvl1pPr><a:defRPr sz="1600">
<a:latin typeface="+mn-lt"/></a:defRPr></a:lvl1pPr></p:defaultTextStyle>)";
    const deck::DeckModel deck =
        read({slideXml(rectangle(box(1, 1, 2, 1), "<a:p><a:r><a:t>x</a:t></a:r></a:p>"))},
             layout({}), master({}), defaultStyle);
    const deck::ShapeModel &shape = deck.slides.at(0).shapes.at(0);
    ASSERT_TRUE(shape.text && shape.text->inheritedStyle);
    // sz 1600 gives 16 pt.
    EXPECT_EQ((*shape.text->inheritedStyle)[0].character.size, 16.0);
    EXPECT_EQ((*shape.text->inheritedStyle)[0].character.font, QStringLiteral("Calibri"));
}

TEST(PptxInheritanceTest, LayoutBecomesTheSlidesMasterWithTheMasterShapesUnderItsOwn)
{
    // The master holds a title placeholder, a rectangle along the bottom and a solid background.
    const QByteArray masterXml = master(
        placeholder("type=\"title\"", box(0, 0, 10, 1)) + rectangle(box(0, 7, 10, 0.5)), {},
        R"(<p:bg><p:bgPr><a:solidFill><a:srgbClr val="112233"/></a:solidFill></p:bgPr></p:bg>)");
    const QByteArray layoutShapes = rectangle(box(9, 0, 1, 1));
    const QByteArray slide = slideXml(placeholder("type=\"title\"", {}, "<a:p/>"));

    // Two slides sharing the same layout.
    const deck::DeckModel shown = read({slide, slide}, layout(layoutShapes), masterXml);
    ASSERT_EQ(shown.masters.size(), 1u); // one layout read once for both slides
    EXPECT_EQ(shown.slides.at(0).master, 0);
    EXPECT_EQ(shown.slides.at(1).master, 0);
    const deck::MasterModel &model = shown.masters[0];
    // Master shapes come first, under the layout's own, and placeholders from either are left out.
    ASSERT_EQ(model.shapes.size(), 2u); // never the placeholders
    EXPECT_EQ(model.shapes[0].anchor, inches(0, 7, 10, 0.5));
    EXPECT_EQ(model.shapes[1].anchor, inches(9, 0, 1, 1));
    EXPECT_EQ(model.background.fill.type, deck::Fill::Type::Solid);
    EXPECT_EQ(model.background.fill.colour.rgb, 0x112233u);
    // The slide has a background of its own (slideXml's).
    EXPECT_FALSE(shown.slides[0].followMasterBackground);

    // showMasterSp="0" on the layout drops the master's rectangle and leaves only the layout's;
    // the same attribute on a slide with no background of its own clears followMasterObjects and
    // leaves followMasterBackground set.
    const deck::DeckModel hidden = read({sheetXml("sld", {}, {}, {}, " showMasterSp=\"0\"")},
                                        layout(layoutShapes, " showMasterSp=\"0\""), masterXml);
    ASSERT_EQ(hidden.masters.size(), 1u);
    EXPECT_EQ(hidden.masters[0].shapes.size(), 1u);
    EXPECT_FALSE(hidden.slides.at(0).followMasterObjects);
    EXPECT_TRUE(hidden.slides.at(0).followMasterBackground);
}

} // namespace
} // namespace calvenne::pptx
