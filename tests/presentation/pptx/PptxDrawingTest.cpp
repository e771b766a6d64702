// How slide shapes look in the model: colours through the theme and colour
// map, style references, pictures and their crop, groups, turned shapes and
// tables.
#include "ObjectModelText.h"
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

constexpr double kInch = 914400;

// Builds the EMU rectangle the model is expected to hold from a box given in inches, e.g.
// inches(1, 1, 3, 2) is (914400, 914400, 2743200, 1828800).
QRectF inches(double left, double top, double width, double height)
{
    return QRectF(left * kInch, top * kInch, width * kInch, height * kInch);
}

// Truncates through qint64 to the integer text an xfrm attribute takes: emu(1.5) gives "1371600"
// and emu(0.5) gives "457200".
QByteArray emu(double inches)
{
    return QByteArray::number(qint64(inches * kInch));
}

// Writes a DrawingML a:xfrm for a box in inches; attributes go inside the opening tag, which is
// how the turn test adds rot and flipH.
QByteArray box(double left, double top, double width, double height,
               const QByteArray &attributes = {})
{
    return "<a:xfrm" + attributes + "><a:off x=\"" + emu(left) + "\" y=\"" + emu(top)
           + "\"/><a:ext cx=\"" + emu(width) + "\" cy=\"" + emu(height) + "\"/></a:xfrm>";
}

// Every shape from this helper is the same 2 x 1 inch rectangle at (1, 1); properties land after
// prstGeom inside p:spPr and style after p:spPr. The empty paragraph gives each shape a text body,
// which the style test needs before it reads inheritedStyle.
QByteArray shape(const QByteArray &properties, const QByteArray &style = {})
{
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"3\" name=\"R\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>"
           + box(1, 1, 2, 1) + "<a:prstGeom prst=\"rect\"/>" + properties + "</p:spPr>" + style
           + "<p:txBody><a:bodyPr/><a:p/></p:txBody></p:sp>";
}

// Wraps any colour element (schemeClr, srgbClr, sysClr and so on) as a solid fill.
QByteArray solid(const QByteArray &colour)
{
    return "<a:solidFill>" + colour + "</a:solidFill>";
}

// The master's map sends each name to the theme colour of the same name, so only the theme decides
// what a scheme colour resolves to.
const QByteArray kMaster = sheetXml(
    "sldMaster", {},
    R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3"
 accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>)");
// A layout with no shapes and no colour map override of its own.
const QByteArray kLayout = sheetXml("sldLayout", {});

// One layout and one master serve every slide; the theme colours and fonts the expectations rely
// on come with the package these helpers build.
deck::DeckModel readWithTheme(const QList<QByteArray> &slides, const QByteArray &layout = kLayout,
                              const QByteArray &master = kMaster)
{
    test::PackageBuilder package = presentationPackage(slides);
    withSheets(package, int(slides.size()), layout, master);
    return readPptxDeck(package.zip());
}

// colour is the colour element to read, rgb the expected 0xRRGGBB after every modifier, and
// opacity the expected alpha in the range 0 to 1.
struct ColourCase {
    const char *name;
    QByteArray colour;
    quint32 rgb;
    double opacity;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const ColourCase &colourCase, std::ostream *out)
{
    *out << colourCase.name;
}

class PptxColourTest : public testing::TestWithParam<ColourCase> {};

// The values a presentation program shows for the Office theme of 2013.
TEST_P(PptxColourTest, FillColourResolvesToRgbWithItsAlphaAsOpacity)
{
    // Each case's colour fills the slide's single shape.
    const deck::DeckModel deck = readWithTheme({slideXml(shape(solid(GetParam().colour)))});
    const deck::Fill &fill = deck.slides.at(0).shapes.at(0).fill;
    ASSERT_EQ(fill.type, deck::Fill::Type::Solid);
    // Scheme, system, preset, linear and HSL colours must all come out already resolved to plain
    // RGB.
    EXPECT_EQ(fill.colour.kind, deck::ColourRef::Kind::Rgb);
    EXPECT_EQ(fill.colour.rgb, GetParam().rgb);
    // Alpha is stored as opacity; a tolerance absorbs the division, e.g. 40000 / 100000 = 0.4.
    EXPECT_NEAR(fill.opacity, GetParam().opacity, 1e-6);
}

// Percentages are in thousandths of a percent (lumMod 75000 is 75 %, alpha 40000 is 0.4), except
// that "50%" must be read the same as 50000; scrgbClr r=100000 is full linear red, and hslClr hue
// 7200000 is 120 degrees in 60000ths, which at full saturation and half luminance is pure green.
INSTANTIATE_TEST_SUITE_P(
    Colours, PptxColourTest,
    testing::Values(
        ColourCase{"SchemeColourDarker25",
                   R"(<a:schemeClr val="accent1"><a:lumMod val="75000"/></a:schemeClr>)", 0x2F5597,
                   1},
        ColourCase{
            "SchemeColourLighter60",
            R"(<a:schemeClr val="accent1"><a:lumMod val="40000"/><a:lumOff val="60000"/></a:schemeClr>)",
            0xB4C7E7, 1},
        ColourCase{"MappedNameThroughTheMastersMap", R"(<a:schemeClr val="tx2"/>)", 0x44546A, 1},
        ColourCase{"RgbWithAlpha", R"(<a:srgbClr val="FF0000"><a:alpha val="40000"/></a:srgbClr>)",
                   0xFF0000, 0.4},
        ColourCase{"SchemeColourWithAlpha",
                   R"(<a:schemeClr val="accent2"><a:alpha val="50%"/></a:schemeClr>)", 0xED7D31,
                   0.5},
        ColourCase{"SystemColourByItsLastValue", R"(<a:sysClr val="windowText" lastClr="123456"/>)",
                   0x123456, 1},
        ColourCase{"PresetColourByItsWebName", R"(<a:prstClr val="dkGreen"/>)", 0x006400, 1},
        ColourCase{"LinearRgb", R"(<a:scrgbClr r="100000" g="0" b="0"/>)", 0xFF0000, 1},
        ColourCase{"HueSaturationLuminance",
                   R"(<a:hslClr hue="7200000" sat="100000" lum="50000"/>)", 0x00FF00, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// Only bg1 and tx1 vary; every other name is mapped to itself, so an override differs from the
// master's map in those two names alone.
QByteArray colourMapOverride(const char *bg1, const char *tx1)
{
    return QByteArray("<p:clrMapOvr><a:overrideClrMapping bg1=\"") + bg1 + "\" tx1=\"" + tx1
           + R"(" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" accent4="accent4"
 accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/></p:clrMapOvr>)";
}

TEST(PptxDrawingTest, ColourMapOfTheMasterAndTheOverridesOfLayoutAndSlide)
{
    // The master swaps light and dark; the layout keeps the master's map;
    // the second slide swaps them back.
    const QByteArray master = sheetXml(
        "sldMaster", shape(solid(R"(<a:schemeClr val="bg1"/>)")),
        R"(<p:clrMap bg1="dk1" tx1="lt1" bg2="dk2" tx2="lt2" accent1="accent1" accent2="accent2" accent3="accent3"
 accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>)");
    const QByteArray text = shape(solid(R"(<a:schemeClr val="tx1"/>)"));
    const deck::DeckModel deck = readWithTheme(
        {sheetXml("sld", text), sheetXml("sld", text, colourMapOverride("lt1", "dk1"))}, kLayout,
        master);
    // Slide 1 has no override, so the master's map sends tx1 to lt1, which is white.
    EXPECT_EQ(deck.slides.at(0).shapes.at(0).fill.colour.rgb, 0xFFFFFFu);
    // Slide 2's override maps tx1 back to dk1, giving black.
    EXPECT_EQ(deck.slides.at(1).shapes.at(0).fill.colour.rgb, 0x000000u);
    // The master's own shapes are drawn with the layout's map.
    EXPECT_EQ(deck.masters.at(0).shapes.at(0).fill.colour.rgb, 0x000000u);

    // Here the override sits on the layout instead of the slide, so it reaches both the slide and
    // the master's own shapes.
    const deck::DeckModel swappedBack =
        readWithTheme({sheetXml("sld", text)},
                      sheetXml("sldLayout", {}, colourMapOverride("lt1", "dk1")), master);
    // tx1 goes through the layout's map to dk1: black.
    EXPECT_EQ(swappedBack.slides.at(0).shapes.at(0).fill.colour.rgb, 0x000000u);
    // bg1 through the layout's map is lt1, so the master's shape turns white where it was black
    // above.
    EXPECT_EQ(swappedBack.masters.at(0).shapes.at(0).fill.colour.rgb, 0xFFFFFFu);
}

TEST(PptxDrawingTest, StyleReferencesFillAndOutlineInTheirColour)
{
    // idx picks an entry in the theme's format lists (lnRef 2, fillRef 1) and the colour inside
    // each reference fills that entry's placeholder colour; fontRef minor selects the theme's
    // minor font in lt1.
    const QByteArray style = R"(<p:style><a:lnRef idx="2"><a:schemeClr val="accent1"/></a:lnRef>
<a:fillRef idx="1"><a:schemeClr val="accent2"/></a:fillRef><a:effectRef idx="0"><a:schemeClr val="accent1"/></a:effectRef>
<a:fontRef idx="minor"><a:schemeClr val="lt1"/></a:fontRef></p:style>)";
    const deck::DeckModel deck = readWithTheme({slideXml(
        shape({}, style) + shape(R"(<a:ln w="9525"><a:prstDash val="dash"/></a:ln>)", style))});
    const deck::ShapeModel &styled = deck.slides.at(0).shapes.at(0);
    EXPECT_EQ(styled.fill.type, deck::Fill::Type::Solid);
    // fillRef's accent2 resolves to the same RGB the colour cases expect for accent2.
    EXPECT_EQ(styled.fill.colour.rgb, 0xED7D31u);
    EXPECT_TRUE(styled.line.visible);
    // The second line style of the theme gives the width: 38100 EMU, which at 12700 EMU per point
    // is 3 pt.
    EXPECT_EQ(styled.line.width, 38100.0);
    EXPECT_EQ(styled.line.colour.kind, deck::ColourRef::Kind::Rgb);
    EXPECT_NE(styled.line.colour.rgb, 0x4472C4u); // the theme's outline shades it
    ASSERT_TRUE(styled.text && styled.text->inheritedStyle);
    // fontRef lt1 reaches the text as the inherited level-1 character colour.
    EXPECT_EQ((*styled.text->inheritedStyle)[0].character.colour->rgb, 0xFFFFFFu);
    // fontRef idx="minor" is replaced by the theme's minor Latin typeface.
    EXPECT_EQ((*styled.text->inheritedStyle)[0].character.font, QStringLiteral("Calibri"));
    // What the shape's own outline sets wins; the rest is the style's.
    const deck::Line &own = deck.slides[0].shapes.at(1).line;
    EXPECT_EQ(own.width, 9525.0);
    EXPECT_EQ(own.dash, deck::Line::Dash::Dash);
    EXPECT_EQ(own.colour.rgb, styled.line.colour.rgb);
}

TEST(PptxDrawingTest, PicturesComeFromMediaPartsOnceWithTheirCrop)
{
    // srcRect gives l, t and r in thousandths of a percent and leaves b out.
    const QByteArray picture =
        R"(<p:pic><p:nvPicPr><p:cNvPr id="4" name="Picture"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr>
<p:blipFill><a:blip r:embed="rIdImage"/><a:srcRect l="10000" t="20000" r="30000"/><a:stretch/></p:blipFill>
<p:spPr>)"
        + box(1, 1, 4, 3) + R"(<a:prstGeom prst="rect"/></p:spPr></p:pic>)";
    // tile sx and sy are scales in thousandths of a percent.
    const QByteArray filled = shape(
        R"(<a:blipFill><a:blip r:embed="rIdImage"/><a:tile sx="50000" sy="25000"/></a:blipFill>)");
    // The relationship exists but names a media part the package never gets.
    const QByteArray missing = shape(R"(<a:blipFill><a:blip r:embed="rIdNone"/></a:blipFill>)");
    test::PackageBuilder package = presentationPackage({slideXml(picture + filled + missing)});
    package.setPart("ppt/slides/_rels/slide1.xml.rels",
                    test::relationshipsXml({{"rIdImage", "image", "../media/image1.png"},
                                            {"rIdNone", "image", "../media/absent.png"}}));
    package.setPart("ppt/media/image1.png",
                    QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'x'));
    const deck::DeckModel deck = readPptxDeck(package.zip());

    // Two shapes reference rIdImage, yet the picture data is stored once and shared by index.
    ASSERT_EQ(deck.pictures.size(), 1u);
    EXPECT_EQ(deck.pictures[0].format, deck::PictureData::Format::Png);
    const std::vector<deck::ShapeModel> &shapes = deck.slides.at(0).shapes;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, deck::ShapeModel::Kind::Picture);
    // picture is an index into deck.pictures, here the single entry.
    EXPECT_EQ(shapes[0].picture, 0);
    EXPECT_EQ(shapes[0].anchor, inches(1, 1, 4, 3));
    // l=10000 becomes 0.1, t=20000 is 0.2, r=30000 is 0.3, and the absent b is 0.
    EXPECT_EQ(shapes[0].crop, QMarginsF(0.1, 0.2, 0.3, 0));
    // A picture drawn stretched has no tile scale at all, not a scale of 1.
    EXPECT_FALSE(shapes[0].fill.tileScale);
    EXPECT_EQ(shapes[1].fill.type, deck::Fill::Type::Picture);
    EXPECT_EQ(shapes[1].fill.picture, 0);
    // sx=50000 and sy=25000 become 0.5 and 0.25.
    EXPECT_EQ(shapes[1].fill.tileScale, QSizeF(0.5, 0.25));
    // A fill whose picture cannot be loaded falls back to no fill, while the shape itself is still
    // kept (three shapes above).
    EXPECT_EQ(shapes[2].fill.type, deck::Fill::Type::None);
}

// A Mac program offers the picture itself two ways: a PDF for programs
// that read its extension, a bitmap for the rest.
TEST(PptxDrawingTest, PictureWhoseFillIsOfferedTwoWaysTakesTheBranchWeRead)
{
    // The Choice requires the "ma" namespace and points at a PDF; the Fallback points at a PNG.
    const QByteArray picture =
        R"(<p:pic><p:nvPicPr><p:cNvPr id="4" name="Picture"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr>
<mc:AlternateContent><mc:Choice xmlns:ma="http://schemas.microsoft.com/office/mac/drawingml/2008/main" Requires="ma">
<p:blipFill><a:blip r:embed="rIdPdf"/><a:stretch/></p:blipFill></mc:Choice>
<mc:Fallback><p:blipFill><a:blip r:embed="rIdImage"/><a:stretch/></p:blipFill></mc:Fallback>
</mc:AlternateContent><p:spPr>)"
        + box(1, 1, 4, 3) + R"(<a:prstGeom prst="rect"/></p:spPr></p:pic>)";
    // Both media parts exist, so only the chosen branch decides which one is used.
    test::PackageBuilder package = presentationPackage({slideXml(picture)});
    package.setPart("ppt/slides/_rels/slide1.xml.rels",
                    test::relationshipsXml({{"rIdImage", "image", "../media/image1.png"},
                                            {"rIdPdf", "image", "../media/image2.pdf"}}));
    package.setPart("ppt/media/image1.png",
                    QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'x'));
    package.setPart("ppt/media/image2.pdf", "%PDF-1.3");
    const deck::DeckModel deck = readPptxDeck(package.zip());

    const deck::ShapeModel &shape = deck.slides.at(0).shapes.at(0);
    EXPECT_EQ(shape.kind, deck::ShapeModel::Kind::Picture);
    ASSERT_GE(shape.picture, 0);
    // A PNG here shows the Fallback was read and the Choice skipped.
    EXPECT_EQ(deck.pictures.at(std::size_t(shape.picture)).format, deck::PictureData::Format::Png);
    // The box still comes from p:spPr after the AlternateContent.
    EXPECT_EQ(shape.anchor, inches(1, 1, 4, 3));
}

TEST(PptxDrawingTest, GroupMembersStandInTheGroupsChildSpace)
{
    // The group sits at (1, 2) inches, 4 x 2 in, and maps a child space starting at (100, 200) and
    // 1000 x 500 wide onto that box; its own fill is green.
    const QByteArray group =
        "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"5\" name=\"G\"/><p:cNvGrpSpPr/><p:nvPr/>"
        "</p:nvGrpSpPr><p:grpSpPr><a:xfrm><a:off x=\""
        + emu(1) + "\" y=\"" + emu(2) + "\"/><a:ext cx=\"" + emu(4) + "\" cy=\"" + emu(2)
        + "\"/><a:chOff x=\"100\" y=\"200\"/>"
          "<a:chExt cx=\"1000\" cy=\"500\"/></a:xfrm><a:solidFill><a:srgbClr val=\"00FF00\"/></a:solidFill>"
          "</p:grpSpPr><p:sp><p:nvSpPr><p:cNvPr id=\"6\" name=\"M\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>"
          "<p:spPr><a:xfrm><a:off x=\"600\" y=\"450\"/><a:ext cx=\"500\" cy=\"250\"/></a:xfrm><a:grpFill/>"
          "</p:spPr></p:sp></p:grpSp>";
    const deck::DeckModel deck = readWithTheme({slideXml(group)});
    const deck::ShapeModel &read = deck.slides.at(0).shapes.at(0);
    EXPECT_EQ(read.kind, deck::ShapeModel::Kind::Group);
    EXPECT_EQ(read.anchor, inches(1, 2, 4, 2));
    // The child space is kept in its raw units, not converted to slide EMU.
    EXPECT_EQ(read.childSpace, QRectF(100, 200, 1000, 500));
    ASSERT_EQ(read.children.size(), 1u);
    // The member keeps its child-space coordinates; mapped through the group, x 600 lies (600 -
    // 100) / 1000 = half way along the group's 4 in, at 3 in on the slide.
    EXPECT_EQ(read.children[0].anchor, QRectF(600, 450, 500, 250));
    // A member filled "as the group" takes the group's fill.
    EXPECT_EQ(read.children[0].fill.colour.rgb, 0x00FF00u);
}

struct TurnCase {
    const char *name;
    // Written straight into the rot attribute, so a negative value is allowed.
    QByteArray rotation; // 60000ths of a degree
    // The rotation expected in the model, always between 0 and 360.
    double degrees;
    bool storedTurned; // kept as the box it fills once turned
};

void PrintTo(const TurnCase &turn, std::ostream *out)
{
    *out << turn.name;
}

class PptxTurnTest : public testing::TestWithParam<TurnCase> {};

// The renderer takes a shape turned by 45 to 135 degrees (or 225 to 315)
// by the box it fills once turned, as the binary format keeps it; a 4 x 2
// inch box about (3, 2) is then kept as 2 x 4 about the same centre.
TEST_P(PptxTurnTest, QuarterTurnedShapesKeepTheBoxTheyFill)
{
    // A right arrow flipped horizontally, with one adjust value, in a 4 x 2 in box at (1, 1) whose
    // centre is (3, 2).
    const deck::DeckModel deck = readWithTheme({slideXml(
        R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="T"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>)"
        + box(1, 1, 4, 2, " rot=\"" + GetParam().rotation + "\" flipH=\"1\"")
        + R"(<a:prstGeom prst="rightArrow"><a:avLst><a:gd name="adj1" fmla="val 30000"/></a:avLst>
</a:prstGeom></p:spPr></p:sp>)")});
    const deck::ShapeModel &shape = deck.slides.at(0).shapes.at(0);
    // -5400000 is -90 degrees and must come back as 270.
    EXPECT_DOUBLE_EQ(shape.rotation, GetParam().degrees);
    EXPECT_TRUE(shape.flipH);
    // A turned box keeps the centre (3, 2) and swaps its sides: left 3 - 1 = 2, top 2 - 2 = 0, 2
    // wide, 4 high.
    EXPECT_EQ(shape.anchor, GetParam().storedTurned ? inches(2, 0, 2, 4) : inches(1, 1, 4, 2));
    EXPECT_EQ(shape.geometry.preset, QStringLiteral("rightArrow"));
    ASSERT_EQ(shape.geometry.presetAdjust.size(), 1u);
    // The adjust's formula text is kept as written, not evaluated.
    EXPECT_EQ(shape.geometry.presetAdjust[0].formula, QStringLiteral("val 30000"));
}

// 2699999 is just below 45 degrees and stays unturned; 180 is outside both ranges and keeps the
// box as drawn.
INSTANTIATE_TEST_SUITE_P(
    Turns, PptxTurnTest,
    testing::Values(TurnCase{"None", "0", 0, false}, TurnCase{"Thirty", "1800000", 30, false},
                    TurnCase{"Quarter", "5400000", 90, true},
                    TurnCase{"JustUnderFortyFive", "2699999", 2699999 / 60000.0, false},
                    TurnCase{"ThreeQuartersBackwards", "-5400000", 270, true},
                    TurnCase{"HalfTurn", "10800000", 180, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PptxDrawingTest, TableCellsStandOnTheGridWithFillsBordersAndTheTablesStyle)
{
    // A 1 pt (12700 EMU) red bottom border for one cell.
    const QByteArray cellBorder =
        R"(<a:lnB w="12700"><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></a:lnB>)";
    // Builds one a:tc with a single run of text; attributes carry gridSpan or hMerge and
    // properties go into a:tcPr.
    const auto cell = [](const QByteArray &text, const QByteArray &attributes = {},
                         const QByteArray &properties = {}) {
        return "<a:tc" + attributes + "><a:txBody><a:bodyPr/><a:p><a:r><a:t>" + text
               + "</a:t></a:r></a:p></a:txBody><a:tcPr>" + properties + "</a:tcPr></a:tc>";
    };
    // The frame is 3 x 2 in at (1, 1); columns are 1 and 2 in wide, rows 0.5 and 1 in high, and
    // the first row is a header cell spanning both columns followed by the cell it covers.
    const QByteArray table =
        R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="5" name="T"/><p:cNvGraphicFramePr/><p:nvPr/>
</p:nvGraphicFramePr><p:xfrm><a:off x="914400" y="914400"/><a:ext cx="2743200" cy="1828800"/></p:xfrm>
<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table"><a:tbl>
<a:tblPr firstRow="1"><a:tableStyleId>{STYLE}</a:tableStyleId></a:tblPr>
<a:tblGrid><a:gridCol w="914400"/><a:gridCol w="1828800"/></a:tblGrid><a:tr h="457200">)"
        + cell("head", " gridSpan=\"2\"") + cell("", " hMerge=\"1\"") + "</a:tr><a:tr h=\"914400\">"
        + cell("a", {}, cellBorder + solid(R"(<a:srgbClr val="0000FF"/>)")) + cell("b")
        + "</a:tr></a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
    // The whole table gets accent1 and the first row a fillRef of accent2 with bold lt1 text; the
    // style's id differs only in letter case from the one the table names, and the expectations
    // below rely on it being applied.
    const QByteArray styles =
        R"(<a:tblStyleLst xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">
<a:tblStyle styleId="{style}"><a:wholeTbl><a:tcStyle><a:fill><a:solidFill><a:schemeClr val="accent1"/></a:solidFill>
</a:fill></a:tcStyle></a:wholeTbl><a:firstRow><a:tcTxStyle b="on"><a:schemeClr val="lt1"/></a:tcTxStyle><a:tcStyle>
<a:fillRef idx="1"><a:schemeClr val="accent2"/></a:fillRef></a:tcStyle></a:firstRow></a:tblStyle></a:tblStyleLst>)";
    test::PackageBuilder package = presentationPackage({slideXml(table)});
    // Layout and master are added so scheme colours in the table style can resolve.
    withSheets(package, 1, kLayout, kMaster);
    package.setPart("ppt/tableStyles.xml", styles);
    package.setPart("ppt/_rels/presentation.xml.rels",
                    test::relationshipsXml({{"rId1", "slide", "slides/slide1.xml"},
                                            {"rId9", "tableStyles", "tableStyles.xml"}}));
    const deck::DeckModel deck = readPptxDeck(package.zip());

    const deck::ShapeModel &frame = deck.slides.at(0).shapes.at(0);
    EXPECT_EQ(frame.kind, deck::ShapeModel::Kind::Table);
    EXPECT_EQ(frame.anchor, inches(1, 1, 3, 2));
    // Cell texts come out joined by "\r", and the covered cell adds nothing.
    EXPECT_EQ(objectModelText(frame, 1), QStringLiteral("head\ra\rb"));
    // Three cells (the merged one is not kept), then the border under "a".
    ASSERT_EQ(frame.children.size(), 4u);
    const deck::ShapeModel &head = frame.children[0];
    // Cell anchors are relative to the frame: the spanning cell is 1 + 2 = 3 in wide and the first
    // row's 0.5 in high.
    EXPECT_EQ(head.anchor, inches(0, 0, 3, 0.5));
    // The firstRow part of the style wins over wholeTbl because the table sets firstRow="1".
    EXPECT_EQ(head.fill.colour.rgb, 0xED7D31u); // the header row's
    ASSERT_TRUE(head.text && head.text->inheritedStyle);
    // tcTxStyle b="on" becomes bold in the cell text's inherited level.
    EXPECT_EQ((*head.text->inheritedStyle)[0].character.bold, true);
    EXPECT_EQ((*head.text->inheritedStyle)[0].character.colour->rgb, 0xFFFFFFu);
    // Cells' lines are spaced by their font's height, as LibreOffice does.
    EXPECT_TRUE(head.text->fontLineHeight);
    // Row two starts at 0.5 in; its first cell is column one, 1 in wide and 1 in high.
    EXPECT_EQ(frame.children[1].anchor, inches(0, 0.5, 1, 1));
    // The cell's own solid fill overrides the whole-table fill.
    EXPECT_EQ(frame.children[1].fill.colour.rgb, 0x0000FFu); // its own
    // The second cell starts after the first column at 1 in and is 2 in wide.
    EXPECT_EQ(frame.children[2].anchor, inches(1, 0.5, 2, 1));
    EXPECT_EQ(frame.children[2].fill.colour.rgb, 0x4472C4u); // the whole table's
    const deck::ShapeModel &border = frame.children[3];
    EXPECT_EQ(border.kind, deck::ShapeModel::Kind::Line);
    EXPECT_FALSE(border.text.has_value());
    // lnB runs along the bottom of row two, at 0.5 + 1 = 1.5 in, across column one from 0 to 1 in;
    // it is a separate line shape with zero height.
    EXPECT_EQ(border.anchor, QRectF(QPointF(0, 1.5 * kInch), QPointF(kInch, 1.5 * kInch)));
    EXPECT_EQ(border.line.colour.rgb, 0xFF0000u);
}

// A chart is drawn as plain shapes in EMU from its frame's corner: the
// chart's fill, the gridlines of its value axis, then each series' bars
// (in their own colour or the theme's next accent) or line segments,
// scaled to a round top above the largest value; a pie's slices from its
// first slice's angle. A chart whose part is missing is an empty frame.
TEST(PptxDrawingTest, ChartsAreDrawnAsBarsAndLinesOfTheirValues)
{
    // Each chart frame is 4 x 2 in at (1, 1) and points at its chart part through the given
    // relationship id.
    const auto frame = [](const QByteArray &id) {
        return R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="4" name="C"/><p:cNvGraphicFramePr/><p:nvPr/>
</p:nvGraphicFramePr><p:xfrm><a:off x="914400" y="914400"/><a:ext cx="3657600" cy="1828800"/></p:xfrm>
<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/chart"><c:chart
 xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" r:id=")"
               + id + R"("/></a:graphicData></a:graphic></p:graphicFrame>)";
    };
    // Writes a numCache whose points are numbered from 0 in the order given.
    const auto values = [](const QList<double> &numbers) {
        QByteArray points;
        for (int i = 0; i < numbers.size(); ++i)
            points += "<c:pt idx=\"" + QByteArray::number(i) + "\"><c:v>"
                      + QByteArray::number(numbers[i]) + "</c:v></c:pt>";
        return "<c:val><c:numRef><c:numCache>" + points + "</c:numCache></c:numRef></c:val>";
    };
    // The manual inner layout puts the plot area at a quarter of the frame from its left and top,
    // half its size: for a 4 x 2 in frame that is 2 x 1 in at (1, 0.5).
    const auto chartPart = [](const QByteArray &plots, const QByteArray &space = {}) {
        return R"(<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart"
 xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><c:chart><c:autoTitleDeleted val="1"/><c:plotArea>
<c:layout><c:manualLayout><c:layoutTarget val="inner"/><c:x val="0.25"/><c:y val="0.25"/><c:w val="0.5"/><c:h val="0.5"/></c:manualLayout></c:layout>)"
               + plots + "</c:plotArea></c:chart>" + space + "</c:chartSpace>";
    };
    // The first series has its own green fill, the second none; gapWidth 100 makes the gap between
    // categories as wide as one bar, and the chart space's own red fill is the chart's background.
    const QByteArray columns = chartPart(
        R"(<c:barChart><c:barDir val="col"/><c:grouping val="clustered"/><c:ser><c:spPr>)"
            + solid(R"(<a:srgbClr val="00FF00"/>)") + "</c:spPr>" + values({1, 2})
            + "</c:ser><c:ser>" + values({2, 4.5}) + R"(</c:ser><c:gapWidth val="100"/></c:barChart>
<c:valAx><c:majorGridlines/></c:valAx>)",
        "<c:spPr>" + solid(R"(<a:srgbClr val="FF0000"/>)") + "</c:spPr>");
    // Three values in one series: up, then down.
    const QByteArray lines =
        chartPart("<c:lineChart><c:ser>" + values({1, 3, 2}) + "</c:ser></c:lineChart>");
    // Values 1 and 3 make slices of one quarter and three quarters; firstSliceAng 90 is measured
    // in degrees from twelve o'clock.
    const QByteArray pie = chartPart("<c:pieChart><c:ser>" + values({1, 3})
                                     + R"(</c:ser><c:firstSliceAng val="90"/></c:pieChart>)");

    // The fourth frame's relationship points at chart4.xml, which no part provides.
    test::PackageBuilder package = presentationPackage({slideXml(
        frame("rIdColumns") + frame("rIdLines") + frame("rIdPie") + frame("rIdMissing"))});
    withSheets(package, 1, kLayout, kMaster);
    package.setPart(
        "ppt/slides/_rels/slide1.xml.rels",
        test::relationshipsXml({{"rIdLayout", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                                {"rIdColumns", "chart", "../charts/chart1.xml"},
                                {"rIdLines", "chart", "../charts/chart2.xml"},
                                {"rIdPie", "chart", "../charts/chart3.xml"},
                                {"rIdMissing", "chart", "../charts/chart4.xml"}}));
    package.setPart("ppt/charts/chart1.xml", columns);
    package.setPart("ppt/charts/chart2.xml", lines);
    package.setPart("ppt/charts/chart3.xml", pie);
    const deck::DeckModel deck = readPptxDeck(package.zip());
    const std::vector<deck::ShapeModel> &shapes = deck.slides.at(0).shapes;
    ASSERT_EQ(shapes.size(), 4u);
    for (const deck::ShapeModel &shape : shapes)
        EXPECT_EQ(shape.kind, deck::ShapeModel::Kind::Chart);

    const deck::ShapeModel &columnChart = shapes[0];
    // The chart's child space is the frame's own size from (0, 0), so children are placed relative
    // to the frame's corner.
    EXPECT_EQ(columnChart.childSpace, inches(0, 0, 4, 2));
    // The fill, eleven gridlines from 0 to 5 by halves, two bars a series,
    // the value axis's line and its eleven labels.
    ASSERT_EQ(columnChart.children.size(), 1u + 11u + 4u + 1u + 11u);
    // The background fill covers the whole frame and takes the chart space's red.
    EXPECT_EQ(columnChart.children[0].anchor, inches(0, 0, 4, 2));
    EXPECT_EQ(columnChart.children[0].fill.colour.rgb, 0xFF0000u);
    // Allows 10 EMU per edge for rounding in the fractional bar and segment positions.
    const auto near = [](const QRectF &actual, const QRectF &expected) {
        return std::abs(actual.left() - expected.left()) < 10
               && std::abs(actual.top() - expected.top()) < 10
               && std::abs(actual.right() - expected.right()) < 10
               && std::abs(actual.bottom() - expected.bottom()) < 10;
    };
    const deck::ShapeModel &gridline = columnChart.children[1];
    EXPECT_EQ(gridline.kind, deck::ShapeModel::Kind::Line);
    // The first gridline is value 0 at the plot's bottom, 0.5 + 1 = 1.5 in, spanning the plot from
    // 1 to 3 in.
    EXPECT_TRUE(near(gridline.anchor, inches(1, 1.5, 2, 0)));
    // Plot 2 in wide, two categories of a bar of each series and a gap as
    // wide as one bar; values up to 5 over its 1 in height.
    const deck::ShapeModel &first = columnChart.children[12];
    // Each category is 1 in split into three thirds (two bars and a gap), the gap halved on both
    // sides, so the first bar starts at 1 + 1/6; value 1 of a top of 5 is 0.2 in tall, ending at
    // 1.5 and starting at 1.3.
    EXPECT_TRUE(near(first.anchor, inches(1 + 1.0 / 6, 1.3, 1.0 / 3, 0.2)))
        << testing::PrintToString(first.anchor);
    EXPECT_EQ(first.fill.colour.rgb, 0x00FF00u);
    const deck::ShapeModel &last = columnChart.children[15];
    // The second series' bar in the second category starts at 2 + 1/6 + 1/3 = 2.5; 4.5 / 5 of 1 in
    // is 0.9 tall, so its top is 1.5 - 0.9 = 0.6.
    EXPECT_TRUE(near(last.anchor, inches(2.5, 0.6, 1.0 / 3, 0.9)))
        << testing::PrintToString(last.anchor);
    // A series without spPr takes the theme's accent in series order, so the second series gets
    // accent2.
    EXPECT_EQ(last.fill.colour.rgb, 0xED7D31u); // accent 2

    // Two segments, from a third of the plot's width apart: the first
    // rises, the second falls.
    const deck::ShapeModel &lineChart = shapes[1];
    ASSERT_EQ(lineChart.children.size(), 2u);
    // A rising segment is a box whose line runs bottom-left to top-right, so it is stored flipped
    // vertically.
    EXPECT_TRUE(lineChart.children[0].flipV);
    EXPECT_FALSE(lineChart.children[1].flipV);
    // With 3 as the largest value the top is 3.5; three categories split the 2 in plot into thirds
    // and the first point sits at the centre of the first, 1 + 1/3; values 1 and 3 give heights
    // 1/3.5 and 3/3.5 above 1.5, so the box is 2/3 wide and 2/3.5 high.
    EXPECT_TRUE(near(lineChart.children[0].anchor,
                     inches(1 + 1.0 / 3, 1.5 - 3.0 / 3.5, 2.0 / 3, 2.0 / 3.5)))
        << testing::PrintToString(lineChart.children[0].anchor);
    // The only series, with no spPr, takes accent1.
    EXPECT_EQ(lineChart.children[0].line.colour.rgb, 0x4472C4u); // accent 1

    // A quarter from three o'clock, then the other three quarters, in the
    // largest circle the plot area holds.
    const deck::ShapeModel &pieChart = shapes[2];
    ASSERT_EQ(pieChart.children.size(), 2u);
    const deck::Geometry &quarter = pieChart.children[0].geometry;
    EXPECT_EQ(quarter.preset, QStringLiteral("pie"));
    ASSERT_EQ(quarter.presetAdjust.size(), 2u);
    // The pie preset's adjust angles are in 60000ths of a degree from three o'clock, so
    // firstSliceAng 90 becomes 0 and a quarter ends at 5400000.
    EXPECT_EQ(quarter.presetAdjust[0].formula, QStringLiteral("val 0"));
    EXPECT_EQ(quarter.presetAdjust[1].formula, QStringLiteral("val 5400000"));
    // The second slice runs from 90 degrees round to 0, covering the other 270.
    EXPECT_EQ(pieChart.children[1].geometry.presetAdjust[0].formula, QStringLiteral("val 5400000"));
    EXPECT_EQ(pieChart.children[1].geometry.presetAdjust[1].formula, QStringLiteral("val 0"));
    // The plot is 2 x 1 in, so the circle is 1 in across, centred at 1 + (2 - 1) / 2 = 1.5.
    EXPECT_TRUE(near(pieChart.children[0].anchor, inches(1.5, 0.5, 1, 1)));
    EXPECT_EQ(pieChart.children[1].fill.colour.rgb, 0xED7D31u);

    // A chart whose part is absent still appears as a Chart shape, just with no children.
    EXPECT_TRUE(shapes[3].children.empty());
}

} // namespace
} // namespace calvenne::pptx
