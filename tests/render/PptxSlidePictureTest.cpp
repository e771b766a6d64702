// A .pptx slide read and drawn: the master's background under the slide,
// its shapes where they stand (turned ones included), its text, its table's
// rows grown to their text.
#include "PackageBuilder.h"
#include "PictureCache.h"
#include "PptxReader.h"
#include "SlidePainter.h"
#include "UniformPng.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace calvenne::render {
namespace {

// Inches to EMU at 914400 per inch, cut toward zero by the integer cast; 1.5 inches gives 1371600.
QByteArray emu(double inches)
{
    return QByteArray::number(qint64(inches * 914400));
}

// The attributes string is pasted straight after "<a:xfrm", so it must start with a space, as "
// rot=\"5400000\"" does. The text body has no wrapping and zero left and top insets, so text
// begins at the box's own corner.
QByteArray shape(double left, double top, double width, double height, const QByteArray &attributes,
                 const QByteArray &fill, const QByteArray &text = "<a:p/>")
{
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"3\" name=\"R\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm"
           + attributes + "><a:off x=\"" + emu(left) + "\" y=\"" + emu(top) + "\"/><a:ext cx=\""
           + emu(width) + "\" cy=\"" + emu(height) + "\"/></a:xfrm><a:prstGeom prst=\"rect\"/>"
           + fill + "</p:spPr><p:txBody><a:bodyPr wrap=\"none\" lIns=\"0\" tIns=\"0\"/>" + text
           + "</p:txBody></p:sp>";
}

// `picture`, when given, is the slide's part ppt/media/picture.png,
// relationship rIdImage.
QImage drawn(const QByteArray &slideTree, const QByteArray &picture = {})
{
    // The master's background is the scheme's accent1, so any pixel no shape covers reads as that
    // theme colour in every test that uses drawn().
    const QByteArray master = test::sheetXml(
        "sldMaster", {}, {},
        R"(<p:bg><p:bgPr><a:solidFill><a:schemeClr val="accent1"/></a:solidFill></p:bgPr></p:bg>)");
    test::PackageBuilder package = test::presentationPackage({test::sheetXml("sld", slideTree)});
    test::withSheets(package, 1, test::sheetXml("sldLayout", {}), master);
    // With a picture, the slide's relationships part is written out again with the layout link and
    // the image link side by side.
    if (!picture.isEmpty()) {
        package.setPart("ppt/slides/_rels/slide1.xml.rels",
                        test::relationshipsXml(
                            {{"rIdLayout", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                             {"rIdImage", "image", "../media/picture.png"}}));
        package.setPart("ppt/media/picture.png", picture);
    }
    const deck::DeckModel deck = pptx::readPptxDeck(package.zip());
    PictureCache pictures;
    // A fresh PictureCache on each call means no decoded picture carries over between tests; at 96
    // dpi one inch is 96 pixels.
    return SlidePainter::render(deck, 0, 96, pictures);
}

QRgb at(const QImage &image, double xInches, double yInches)
{
    // The mask drops alpha and keeps only RGB, so the result compares directly with 0xRRGGBB
    // constants.
    return image.pixel(int(xInches * 96), int(yInches * 96)) & 0xFFFFFF;
}

TEST(PptxSlidePictureTest, DrawsTheMastersBackgroundAndTheSlidesShapesTurnedWhereTheyStand)
{
    // The rotation is 5400000 sixtieths of a thousand degrees, a quarter turn. Turned about its
    // centre (3, 1.5), the 4 x 1 box spans x 2.5 to 3.5 and y -0.5 to 3.5. The second, unfilled
    // box carries 40 pt black text.
    const QImage image = drawn(
        shape(1, 1, 4, 1, " rot=\"5400000\"",
              R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)")
        + shape(
            6, 5, 3, 1, {}, "<a:noFill/>",
            R"(<a:p><a:r><a:rPr sz="4000"><a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:rPr>
<a:t>Text</a:t></a:r></a:p>)"));
    // The default slide is 10 x 7.5 inches, so at 96 dpi it is 960 x 720.
    ASSERT_EQ(image.size(), QSize(960, 720));
    EXPECT_EQ(at(image, 0.5, 6.5), 0x4472C4u); // the theme's accent 1
    // A 4 x 1 inch box about (3, 1.5), turned upright.
    EXPECT_EQ(at(image, 3, 3.2), 0xFF0000u);
    // This point lay inside the box before it turned, so background here proves the box was drawn
    // rotated.
    EXPECT_EQ(at(image, 1.3, 1.5), 0x4472C4u);
    // Dark pixels (gray under 60) are counted over the text box, 6 to 9 inches across and 5 to 6
    // down. More than 200 shows the text came out without any fill behind it.
    int dark = 0;
    for (int y = 5 * 96; y < 6 * 96; ++y) {
        for (int x = 6 * 96; x < 9 * 96; ++x)
            dark += qGray(image.pixel(x, y)) < 60;
    }
    EXPECT_GT(dark, 200);
}

TEST(PptxSlidePictureTest, GrowsTableRowsToHoldTheirText)
{
    const auto cell = [](const QByteArray &text) {
        // Each cell holds one 24 pt run over a green fill.
        return "<a:tc><a:txBody><a:bodyPr/><a:p><a:r><a:rPr sz=\"2400\"/><a:t>" + text
               + "</a:t></a:r></a:p></a:txBody><a:tcPr><a:solidFill><a:srgbClr val=\"00FF00\"/></a:solidFill>"
                 "</a:tcPr></a:tc>";
    };
    // Rows stored a tenth of an inch tall: each grows to its text, so the
    // second row's fill reaches well below where its file puts it.
    const QByteArray table =
        R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="5" name="T"/><p:cNvGraphicFramePr/><p:nvPr/>
</p:nvGraphicFramePr><p:xfrm><a:off x="914400" y="914400"/><a:ext cx="2743200" cy="182880"/></p:xfrm>
<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table"><a:tbl>
<a:tblGrid><a:gridCol w="2743200"/></a:tblGrid><a:tr h="91440">)"
        + cell("one") + "</a:tr><a:tr h=\"91440\">" + cell("two")
        + "</a:tr></a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
    const QImage image = drawn(table);
    // The frame says it ends at 1.2 inches (1 inch plus 182880 EMU). Green half an inch lower
    // shows the rows grew to their text.
    EXPECT_EQ(at(image, 3.5, 1.7), 0x00FF00u);
    // Below both grown rows the master's background shows again.
    EXPECT_EQ(at(image, 3.5, 2.3), 0x4472C4u);
}

// An ActiveX control shows the picture saved of it where it stands, in
// whichever branch of alternate content carries one.
TEST(PptxSlidePictureTest, DrawsTheSavedPicturesOfActiveXControls)
{
    // A 4 x 4 red PNG is encoded in memory to stand as the control's saved picture.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    // The picture stands at (1, 1) and is 2 x 1 inches, so it covers x 1 to 3 and y 1 to 2. The
    // checks at (2, 1.5), (0.5, 0.5) and (3.5, 1.5) fall inside and on either side of it.
    const QByteArray picture =
        R"(<p:pic><p:nvPicPr><p:cNvPr id="5" name="CommandButton1"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr>)"
        R"(<p:blipFill><a:blip r:embed="rIdImage"/><a:stretch/></p:blipFill><p:spPr><a:xfrm>)"
        R"(<a:off x=")"
        + emu(1) + R"(" y=")" + emu(1) + R"("/><a:ext cx=")" + emu(2) + R"(" cy=")" + emu(1)
        + R"("/></a:xfrm><a:prstGeom prst="rect"/></p:spPr></p:pic>)";
    // Only the mc:Choice branch holds the picture; the mc:Fallback control is empty.
    const QByteArray controls =
        R"(<p:controls><mc:AlternateContent xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">)"
        R"(<mc:Choice xmlns:v14="http://schemas.microsoft.com/office/drawing/2010/main" Requires="v14">)"
        R"(<p:control spid="_x0000_s1025" name="CommandButton1" r:id="rIdControl">)"
        + picture
        + R"(</p:control></mc:Choice><mc:Fallback><p:control spid="_x0000_s1025" name="CommandButton1" r:id="rIdControl"/></mc:Fallback></mc:AlternateContent></p:controls>)";
    QByteArray slide = test::sheetXml("sld", {});
    // The controls go right after the shape tree, outside it, so the picture can be reached only
    // through the control.
    slide.replace("</p:spTree>", "</p:spTree>" + controls);
    test::PackageBuilder package = test::presentationPackage({slide});
    test::withSheets(package, 1, test::sheetXml("sldLayout", {}), test::sheetXml("sldMaster", {}));
    package.setPart(
        "ppt/slides/_rels/slide1.xml.rels",
        test::relationshipsXml({{"rIdLayout", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                                {"rIdImage", "image", "../media/image1.png"}}));
    package.setPart("ppt/media/image1.png", png);
    // The deck is built here instead of through drawn() because the image part is named image1.png
    // and the master has no background.
    const deck::DeckModel deck = pptx::readPptxDeck(package.zip());
    PictureCache pictures;
    const QImage image = SlidePainter::render(deck, 0, 96, pictures);
    EXPECT_EQ(at(image, 2, 1.5), 0xFF0000u);
    EXPECT_NE(at(image, 0.5, 0.5), 0xFF0000u);
    EXPECT_NE(at(image, 3.5, 1.5), 0xFF0000u);
}

// Letters with no fill and a coloured line round them show the line only.
TEST(PptxSlidePictureTest, DrawsHollowTextAsItsOutline)
{
    const auto inkOf = [](const QByteArray &runProps) {
        // Each variant draws 96 pt "HHHH" in an unfilled 8 x 2 inch box. It counts strong red
        // pixels and dark ones (lightness under 40) over that box.
        const QImage image = drawn(shape(1, 1, 8, 2, {}, "<a:noFill/>",
                                         "<a:p><a:r><a:rPr sz=\"9600\">" + runProps
                                             + "</a:rPr><a:t>HHHH</a:t></a:r></a:p>"));
        struct {
            int red = 0, dark = 0;
        } ink;
        for (int y = 96; y < 3 * 96; ++y) {
            for (int x = 96; x < 9 * 96; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                ink.red += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
                ink.dark += pixel.lightness() < 40;
            }
        }
        return ink;
    };
    const QByteArray redLine =
        R"(<a:ln w="19050"><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></a:ln>)";
    const auto solid = inkOf(R"(<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)");
    const auto hollow = inkOf("<a:noFill/>" + redLine);
    const auto outlined =
        inkOf(R"(<a:solidFill><a:srgbClr val="000000"/></a:solidFill>)" + redLine);
    // Hollow letters need a clear red outline, under half the red of solid letters, and no dark
    // pixels at all.
    EXPECT_GT(hollow.red, 500);
    EXPECT_LT(hollow.red, solid.red / 2);
    EXPECT_EQ(hollow.dark, 0);
    // Filled letters keep their fill inside the line.
    EXPECT_GT(outlined.dark, solid.red / 3);
    EXPECT_GT(outlined.red, hollow.red / 2);
}

// A picture's own transparency (a:alphaModFix) lets what is under it show
// through, whether it is a picture or a shape's picture fill.
TEST(PptxSlidePictureTest, DrawsPicturesAsTransparentAsTheirBlipsSay)
{
    // amt 50000 is 50% opacity. The same blip serves both the picture and the shape's picture
    // fill.
    const QByteArray blip =
        R"(<a:blip r:embed="rIdImage"><a:alphaModFix amt="50000"/></a:blip><a:stretch/>)";
    const QByteArray picture =
        R"(<p:pic><p:nvPicPr><p:cNvPr id="4" name="P"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill>)"
        + blip + R"(</p:blipFill><p:spPr><a:xfrm><a:off x="914400" y="914400"/>
<a:ext cx="914400" cy="914400"/></a:xfrm><a:prstGeom prst="rect"/></p:spPr></p:pic>)";
    // The picture covers 1 to 2 inches and the filled shape 4 to 5 inches, so sampling x = 1.5 and
    // 4.5 at y = 1.5 lands inside each.
    const QByteArray filled = shape(4, 1, 1, 1, {}, "<a:blipFill>" + blip + "</a:blipFill>");
    const QImage image =
        drawn(picture + filled, test::uniformPng(2, 2, 8, 2, QByteArray("\xFF\x00\x00", 3)));
    // Half of red over the background's 4472C4.
    for (const double x : {1.5, 4.5}) {
        const QColor pixel = image.pixelColor(int(x * 96), int(1.5 * 96));
        SCOPED_TRACE(x);
        // Half red over 4472C4 gives red (255 + 68) / 2 = 161, green 57 and blue 98. The tolerance
        // of 4 allows for rounding in the blend.
        EXPECT_NEAR(pixel.red(), (0xFF + 0x44) / 2, 4);
        EXPECT_NEAR(pixel.green(), 0x72 / 2, 4);
        EXPECT_NEAR(pixel.blue(), 0xC4 / 2, 4);
    }
}

} // namespace
} // namespace calvenne::render
