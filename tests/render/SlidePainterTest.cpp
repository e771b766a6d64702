#include "SlidePainter.h"
#include "AutomationError.h"
#include "PictureCache.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <thread>

namespace calvenne::render {
namespace {

constexpr double kEmuPerInch = 914400;

QRectF inches(double left, double top, double width, double height)
{
    return QRectF(left * kEmuPerInch, top * kEmuPerInch, width * kEmuPerInch, height * kEmuPerInch);
}

deck::ShapeModel rectangle(QRectF anchor, quint32 rgb)
{
    deck::ShapeModel shape;
    shape.kind = deck::ShapeModel::Kind::AutoShape;
    shape.anchor = anchor;
    shape.fill.type = deck::Fill::Type::Solid;
    shape.fill.colour = deck::ColourRef::fromRgb(rgb);
    return shape;
}

deck::DeckModel deckWith(std::vector<deck::ShapeModel> shapes)
{
    deck::DeckModel deck;
    deck::SlideModel slide;
    slide.shapes = std::move(shapes);
    deck.slides.push_back(std::move(slide));
    return deck;
}

QImage render(const deck::DeckModel &deck, int dpi = 96)
{
    PictureCache pictures;
    return SlidePainter::render(deck, 0, dpi, pictures);
}

// 1 inch is 96 pixels at 96 dpi.
QRgb pixelAtInches(const QImage &image, double x, double y)
{
    return image.pixel(int(x * 96), int(y * 96)) & 0xFFFFFF;
}

TEST(SlidePainterTest, GivesThePictureTheSlideSizeAtTheResolution)
{
    deck::DeckModel deck = deckWith({});
    EXPECT_EQ(render(deck).size(), QSize(960, 720));
    EXPECT_EQ(render(deck, 48).size(), QSize(480, 360));
    deck.slideSize = QSizeF(13.333 * kEmuPerInch, 7.5 * kEmuPerInch);
    EXPECT_EQ(render(deck).size(), QSize(1280, 720));
}

TEST(SlidePainterTest, DrawsShapesWhereTheyStandInTheirColours)
{
    const QImage image = render(deckWith({rectangle(inches(1, 1, 2, 1), 0xFF0000)}));
    EXPECT_EQ(pixelAtInches(image, 2, 1.5), 0xFF0000u);
    EXPECT_EQ(pixelAtInches(image, 4, 1.5), 0xFFFFFFu);
    EXPECT_EQ(pixelAtInches(image, 2, 2.5), 0xFFFFFFu);
}

// Members are placed in the group's own coordinates, which the group's
// anchor maps onto the slide.
TEST(SlidePainterTest, PlacesGroupMembersThroughTheGroupsCoordinateSpace)
{
    deck::ShapeModel group;
    group.kind = deck::ShapeModel::Kind::Group;
    group.anchor = inches(4, 2, 4, 4);
    group.childSpace = QRectF(0, 0, 100, 100);
    group.children.push_back(rectangle(QRectF(50, 50, 50, 50), 0x0000FF));
    const QImage image = render(deckWith({group}));
    EXPECT_EQ(pixelAtInches(image, 7, 5), 0x0000FFu);
    EXPECT_EQ(pixelAtInches(image, 5, 3), 0xFFFFFFu);
}

TEST(SlidePainterTest, TakesSchemeColoursAndTheMastersBackgroundAndShapes)
{
    deck::DeckModel deck = deckWith({rectangle(inches(1, 1, 1, 1), 0)});
    deck.slides[0].shapes[0].fill.colour = deck::ColourRef::fromScheme(deck::ColourScheme::Accent);
    deck.slides[0].scheme.colours[deck::ColourScheme::Accent] = 0x00FF00;
    deck.slides[0].master = 0;
    deck::MasterModel master;
    master.background.fill.type = deck::Fill::Type::Solid;
    master.background.fill.colour = deck::ColourRef::fromRgb(0x123456);
    master.shapes.push_back(rectangle(inches(5, 5, 1, 1), 0xFF00FF));
    deck::ShapeModel placeholder = rectangle(inches(5, 1, 1, 1), 0x00FFFF);
    placeholder.placeholderType = 1;
    master.shapes.push_back(placeholder);
    deck.masters.push_back(master);

    const QImage image = render(deck);
    EXPECT_EQ(pixelAtInches(image, 1.5, 1.5), 0x00FF00u);
    EXPECT_EQ(pixelAtInches(image, 3, 3), 0x123456u);
    EXPECT_EQ(pixelAtInches(image, 5.5, 5.5), 0xFF00FFu);
    EXPECT_EQ(pixelAtInches(image, 5.5, 1.5), 0x123456u) << "a master placeholder was drawn";

    deck.slides[0].followMasterObjects = false;
    EXPECT_EQ(pixelAtInches(render(deck), 5.5, 5.5), 0x123456u);
}

// Of the master's placeholders, a slide shows the date, footer and slide
// number as its header and footer settings say, and never the others.
TEST(SlidePainterTest, ShowsTheMastersFooterPlaceholdersAsTheSlideSays)
{
    constexpr int kTitle = 1, kDate = 7, kSlideNumber = 8, kFooter = 9;
    deck::MasterModel master;
    int column = 0;
    for (int type : {kTitle, kDate, kSlideNumber, kFooter}) {
        deck::ShapeModel placeholder = rectangle(inches(1 + 2 * column++, 1, 1, 1), 0x0000FF);
        placeholder.kind = deck::ShapeModel::Kind::Placeholder;
        placeholder.placeholderType = type;
        master.shapes.push_back(placeholder);
    }
    deck::DeckModel deck = deckWith({});
    deck.masters.push_back(master);
    deck.slides[0].master = 0;
    deck.slides[0].headerFooter.slideNumber = true;
    deck.slides[0].headerFooter.footer = true;

    const QImage image = render(deck);
    EXPECT_EQ(pixelAtInches(image, 1.5, 1.5), 0xFFFFFFu) << "title";
    EXPECT_EQ(pixelAtInches(image, 3.5, 1.5), 0xFFFFFFu) << "date";
    EXPECT_EQ(pixelAtInches(image, 5.5, 1.5), 0x0000FFu) << "slide number";
    EXPECT_EQ(pixelAtInches(image, 7.5, 1.5), 0x0000FFu) << "footer";
}

// A shadow is the shape's silhouette in its colour, moved by its offsets
// on the slide, behind the shape.
TEST(SlidePainterTest, DrawsShapeShadowsBehindTheShape)
{
    deck::ShapeModel shape = rectangle(inches(1, 1, 1, 1), 0xFF0000);
    shape.shadow = deck::Shadow{deck::ColourRef::fromRgb(0x00FF00), 1.0, 0.5 * kEmuPerInch,
                                0.25 * kEmuPerInch};
    const QImage image = render(deckWith({shape}));
    EXPECT_EQ(pixelAtInches(image, 1.5, 1.5), 0xFF0000u);
    EXPECT_EQ(pixelAtInches(image, 2.25, 1.5), 0x00FF00u);
    EXPECT_EQ(pixelAtInches(image, 1.75, 2.1), 0x00FF00u);
    EXPECT_EQ(pixelAtInches(image, 1.25, 1.1), 0xFF0000u);
    EXPECT_EQ(pixelAtInches(image, 2.6, 1.5), 0xFFFFFFu);
}

// A text box at `anchor` holding one paragraph of one run.
deck::ShapeModel textBox(QRectF anchor, const deck::TextRun &run)
{
    deck::ShapeModel box;
    box.kind = deck::ShapeModel::Kind::TextBox;
    box.anchor = anchor;
    deck::Paragraph paragraph;
    paragraph.runs.push_back(run);
    deck::TextBody body;
    body.paragraphs.push_back(paragraph);
    box.text = body;
    return box;
}

// Eight red capitals at 40 points.
deck::TextRun redWs()
{
    deck::TextRun run;
    run.text = QStringLiteral("WWWWWWWW");
    run.props.size = 40;
    run.props.colour = deck::ColourRef::fromRgb(0xFF0000);
    return run;
}

// Red pixels in rows [from, to) between 1 and 7 inches across.
int redPixelsInRows(const QImage &image, int from, int to)
{
    int red = 0;
    for (int y = from; y < to; ++y) {
        for (int x = 96; x < 96 * 7; ++x)
            red += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80;
    }
    return red;
}

TEST(SlidePainterTest, DrawsTextInTheRunsColour)
{
    const QImage image = render(deckWith({textBox(inches(1, 1, 6, 1), redWs())}));
    EXPECT_GT(redPixelsInRows(image, 96, 192), 500);
}

// Chinese text in a serif face (SimSun) and in a sans one (SimHei) look
// different whichever was drawn first in the process.
TEST(SlidePainterTest, ChineseFacesDoNotDependOnWhatWasDrawnBefore)
{
    const auto chineseIn = [](const char16_t *eastAsianFont) {
        deck::TextRun run;
        run.text = QStringLiteral("批量转换演示文稿");
        run.props.size = 40;
        run.props.font = QStringLiteral("Arial");
        run.props.eastAsianFont = QString::fromUtf16(eastAsianFont);
        return render(deckWith({textBox(inches(1, 1, 6, 1), run)}));
    };
    const QImage sans = chineseIn(u"SimHei");
    const QImage serif = chineseIn(u"SimSun");
    EXPECT_NE(sans, serif);
    EXPECT_EQ(chineseIn(u"SimHei"), sans);
}

// A master's gradient is drawn once per deck and reused, but a slide under
// another colour scheme must get its own colours.
TEST(SlidePainterTest, AMastersBackgroundFollowsEachSlidesColourScheme)
{
    deck::DeckModel deck;
    deck::MasterModel master;
    master.background.fill.type = deck::Fill::Type::Gradient;
    master.background.fill.colour = deck::ColourRef::fromScheme(deck::ColourScheme::Accent);
    master.background.fill.colour2 = deck::ColourRef::fromRgb(0xFFFFFF);
    deck.masters.push_back(master);
    for (const quint32 accent : {0xFF0000u, 0x0000FFu, 0xFF0000u}) {
        deck::SlideModel slide;
        slide.master = 0;
        slide.scheme.colours[deck::ColourScheme::Accent] = accent;
        deck.slides.push_back(slide);
    }
    PictureCache pictures;
    const QImage red = SlidePainter::render(deck, 0, 48, pictures);
    const QImage blue = SlidePainter::render(deck, 1, 48, pictures);
    EXPECT_NE(red, blue);
    EXPECT_EQ(SlidePainter::render(deck, 2, 48, pictures), red);
    PictureCache fresh;
    EXPECT_EQ(SlidePainter::render(deck, 1, 48, fresh), blue);
}

// What a master gives alike to every slide is drawn once and copied; a slide
// must come out as it would were it the first drawn, whatever its neighbour
// under the same master differs in.
TEST(SlidePainterTest, ASlideOverTheMastersSharedLayerLooksAsIfDrawnFirst)
{
    static constexpr int kFooter = 9;
    struct Case {
        const char *name;
        // What the master holds and how the two slides differ.
        std::function<void(deck::MasterModel &, deck::SlideModel &, deck::SlideModel &)> make;
    };
    deck::TextRun number;
    number.field = deck::TextRun::Field::SlideNumber;
    number.text = QStringLiteral("*");
    number.props.size = 40;
    const std::vector<Case> cases = {
        {"slide number field",
         [&](deck::MasterModel &master, deck::SlideModel &, deck::SlideModel &) {
             master.shapes.push_back(textBox(inches(1, 4, 3, 1), number));
         }},
        {"footer shown on one slide only",
         [](deck::MasterModel &master, deck::SlideModel &, deck::SlideModel &slide) {
             deck::ShapeModel footer = rectangle(inches(1, 4, 3, 1), 0x00FF00);
             footer.kind = deck::ShapeModel::Kind::Placeholder;
             footer.placeholderType = kFooter;
             master.shapes.push_back(footer);
             slide.headerFooter.footer = true;
         }},
        {"footer text",
         [](deck::MasterModel &master, deck::SlideModel &first, deck::SlideModel &second) {
             deck::TextRun footerText;
             footerText.field = deck::TextRun::Field::Footer;
             footerText.props.size = 40;
             deck::ShapeModel footer = textBox(inches(1, 4, 3, 1), footerText);
             footer.kind = deck::ShapeModel::Kind::Placeholder;
             footer.placeholderType = kFooter;
             master.shapes.push_back(footer);
             first.headerFooter.footer = second.headerFooter.footer = true;
             first.headerFooter.footerText = QStringLiteral("first");
             second.headerFooter.footerText = QStringLiteral("second");
         }},
        {"colour scheme",
         [](deck::MasterModel &, deck::SlideModel &, deck::SlideModel &slide) {
             slide.scheme.colours[deck::ColourScheme::Accent] = 0x0000FF;
         }},
        {"own background",
         [](deck::MasterModel &, deck::SlideModel &, deck::SlideModel &slide) {
             slide.followMasterBackground = false;
             slide.background.fill.type = deck::Fill::Type::Solid;
             slide.background.fill.colour = deck::ColourRef::fromRgb(0x00FFFF);
         }},
        {"master shapes hidden",
         [](deck::MasterModel &, deck::SlideModel &, deck::SlideModel &slide) {
             slide.followMasterObjects = false;
         }},
    };
    for (const Case &each : cases) {
        deck::DeckModel deck;
        deck::MasterModel master;
        master.background.fill.type = deck::Fill::Type::Gradient;
        master.background.fill.colour = deck::ColourRef::fromRgb(0xFFFF00);
        master.background.fill.colour2 = deck::ColourRef::fromRgb(0xFFFFFF);
        deck::ShapeModel logo = rectangle(inches(6, 6, 1, 1), 0);
        logo.fill.colour = deck::ColourRef::fromScheme(deck::ColourScheme::Accent);
        master.shapes.push_back(logo);
        deck::SlideModel first, second;
        first.master = second.master = 0;
        second.number = 2;
        each.make(master, first, second);
        deck.masters.push_back(master);
        deck.slides = {first, second};

        PictureCache shared;
        const QImage firstPicture = SlidePainter::render(deck, 0, 48, shared);
        const QImage secondPicture = SlidePainter::render(deck, 1, 48, shared);
        PictureCache fresh;
        EXPECT_EQ(secondPicture, SlidePainter::render(deck, 1, 48, fresh)) << each.name;
        EXPECT_NE(firstPicture, secondPicture) << each.name;
    }
}

// A master shape that changes from slide to slide is drawn on each slide,
// and so is every master shape after it, so that what lies above it still
// does.
TEST(SlidePainterTest, KeepsTheMastersOrderAroundShapesDrawnOnEachSlide)
{
    deck::TextRun number;
    number.field = deck::TextRun::Field::SlideNumber;
    deck::ShapeModel numbered = textBox(inches(1, 1, 2, 1), number);
    numbered.fill.type = deck::Fill::Type::Solid;
    numbered.fill.colour = deck::ColourRef::fromRgb(0xFF0000);
    deck::MasterModel master;
    master.shapes = {rectangle(inches(0, 0, 10, 0.5), 0x00FF00), numbered,
                     rectangle(inches(2, 1, 2, 1), 0x0000FF)};
    deck::DeckModel deck = deckWith({});
    deck.masters.push_back(master);
    deck.slides[0].master = 0;
    deck.slides.push_back(deck.slides[0]);
    PictureCache pictures;
    for (int slide : {0, 1}) {
        const QImage image = SlidePainter::render(deck, slide, 96, pictures);
        EXPECT_EQ(pixelAtInches(image, 5, 0.25), 0x00FF00u) << slide;
        EXPECT_EQ(pixelAtInches(image, 1.5, 1.5), 0xFF0000u) << slide;
        EXPECT_EQ(pixelAtInches(image, 2.5, 1.5), 0x0000FFu) << slide;
    }
}

// A deck's slides are drawn on several threads, in no fixed order: the same
// slide must come out the same on a fresh thread and on one that has drawn
// the same letters at other places before.
TEST(SlidePainterTest, TextDoesNotDependOnWhatTheThreadDrewBefore)
{
    const auto textAt = [](double left, double top) {
        std::vector<deck::ShapeModel> boxes;
        for (const double size : {14.0, 28.0, 40.0}) {
            deck::TextRun run;
            run.text = QStringLiteral("Happy Users");
            run.props.size = size;
            run.props.font = QStringLiteral("Gill Sans");
            deck::ShapeModel box = textBox(inches(left, top + size / 14, 8, 1.5), run);
            deck::Bullet &bullet = box.text->paragraphs[0].props.bullet;
            bullet.visible = true;
            bullet.character = QChar(0x2022);
            bullet.sizePercent = 200;
            boxes.push_back(box);
        }
        return deckWith(boxes);
    };
    constexpr double kPixel = 1.0 / 96;
    const deck::DeckModel slide = textAt(1 + kPixel / 3, 0.5 + kPixel / 7);
    QImage fresh;
    std::thread([&] { fresh = render(slide); }).join();
    QImage afterOthers;
    std::thread([&] {
        for (int twelfth = 1; twelfth < 12; ++twelfth)
            render(textAt(1 + twelfth * kPixel / 12, 0.5 + twelfth * kPixel / 12));
        afterOthers = render(slide);
    }).join();
    EXPECT_EQ(afterOthers, fresh);
}

// Flipping a shape upside down turns its text upside down, to the far
// side of its box; flipping it sideways leaves the text as it reads.
TEST(SlidePainterTest, TurnsTextOfAShapeFlippedUpsideDown)
{
    deck::ShapeModel box = textBox(inches(1, 1, 6, 3), redWs());
    box.flipH = true;
    const QImage sideways = render(deckWith({box}));
    EXPECT_GT(redPixelsInRows(sideways, 96, 192), 500);
    EXPECT_EQ(redPixelsInRows(sideways, 288, 384), 0);
    box.flipV = true;
    const QImage upsideDown = render(deckWith({box}));
    EXPECT_EQ(redPixelsInRows(upsideDown, 96, 192), 0);
    EXPECT_GT(redPixelsInRows(upsideDown, 288, 384), 500);
}

QByteArray pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

TEST(SlidePainterTest, DrawsPicturesCropped)
{
    // Left half blue, right half green; the right half is cropped away.
    QImage source(20, 10, QImage::Format_RGB32);
    source.fill(QColor(0, 0, 255));
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x)
            source.setPixel(x, y, qRgb(0, 255, 0));
    }
    const QByteArray png = pngOf(source);

    deck::ShapeModel picture;
    picture.kind = deck::ShapeModel::Kind::Picture;
    picture.anchor = inches(1, 1, 2, 2);
    picture.picture = 0;
    picture.crop = QMarginsF(0, 0, 0.5, 0);
    deck::DeckModel deck = deckWith({picture});
    deck.pictures.push_back({deck::PictureData::Format::Png, png});
    const QImage image = render(deck);
    EXPECT_EQ(pixelAtInches(image, 2.8, 2), 0x0000FFu);
}

TEST(SlidePainterTest, DrawsPresetShapesThroughTheirDefinitions)
{
    deck::ShapeModel ellipse = rectangle(inches(1, 1, 2, 2), 0xFF0000);
    ellipse.geometry.preset = QStringLiteral("ellipse");
    deck::ShapeModel unknown = rectangle(inches(4, 1, 2, 2), 0x00FF00);
    unknown.geometry.preset = QStringLiteral("noSuchPreset");
    const QImage image = render(deckWith({ellipse, unknown}));
    EXPECT_EQ(pixelAtInches(image, 2, 2), 0xFF0000u);
    EXPECT_EQ(pixelAtInches(image, 1.05, 1.05), 0xFFFFFFu) << "the ellipse's corner";
    EXPECT_EQ(pixelAtInches(image, 5, 2), 0xFFFFFFu) << "a preset we do not know is left out";
}

// The definition's text rectangle is the right half; mirrored, the shape
// puts it on the left, the text itself not mirrored.
TEST(SlidePainterTest, PutsTextInTheOutlinesTextRectangleMirroredWithTheShape)
{
    auto definition = std::make_shared<deck::ShapeDefinition>();
    definition->textRect = {QStringLiteral("hc"), QStringLiteral("t"), QStringLiteral("r"),
                            QStringLiteral("b")};
    deck::ShapeModel box;
    box.kind = deck::ShapeModel::Kind::AutoShape;
    box.anchor = inches(1, 1, 6, 1);
    box.geometry.custom = definition;
    deck::TextRun run;
    run.text = QStringLiteral("WWW");
    run.props.size = 40;
    run.props.colour = deck::ColourRef::fromRgb(0xFF0000);
    deck::Paragraph paragraph;
    paragraph.runs.push_back(run);
    deck::TextBody body;
    body.paragraphs.push_back(paragraph);
    box.text = body;

    const auto redIn = [](const QImage &image, double fromInch, double toInch) {
        int red = 0;
        for (int y = 96; y < 192; ++y) {
            for (int x = int(fromInch * 96); x < int(toInch * 96); ++x)
                red += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80;
        }
        return red;
    };
    const QImage plain = render(deckWith({box}));
    EXPECT_EQ(redIn(plain, 1, 4), 0);
    EXPECT_GT(redIn(plain, 4, 7), 200);
    box.flipH = true;
    const QImage mirrored = render(deckWith({box}));
    EXPECT_GT(redIn(mirrored, 1, 4), 200);
    EXPECT_EQ(redIn(mirrored, 4, 7), 0);
}

// A 3 pt line (4 pixels) from 1 to 5 inches across: the head at its end is
// three line widths long and wide, so beside the line near the tip it
// covers what the line alone does not.
TEST(SlidePainterTest, DrawsArrowHeadsAtTheEndsTheLineAsksFor)
{
    for (const bool preset : {false, true}) {
        deck::ShapeModel line;
        line.kind = deck::ShapeModel::Kind::Line;
        line.anchor = inches(1, 1, 4, 0);
        if (preset)
            line.geometry.preset = QStringLiteral("line");
        else
            line.geometry.shapeType = 20;
        line.line.visible = true;
        line.line.width = 38100;
        line.line.colour = deck::ColourRef::fromRgb(0x0000FF);
        EXPECT_EQ(render(deckWith({line})).pixel(470, 98) & 0xFFFFFF, 0xFFFFFFu);

        line.line.arrowAtEnd = true;
        const QImage image = render(deckWith({line}));
        EXPECT_EQ(image.pixel(470, 98) & 0xFFFFFF, 0x0000FFu) << "preset " << preset;
        EXPECT_EQ(image.pixel(470, 93) & 0xFFFFFF, 0x0000FFu) << "preset " << preset;
        EXPECT_EQ(image.pixel(106, 98) & 0xFFFFFF, 0xFFFFFFu) << "no head at the start";
        EXPECT_EQ(image.pixel(486, 96) & 0xFFFFFF, 0xFFFFFFu) << "nothing past the tip";
    }
}

// A tiled picture repeats at its own size (an inch at 96 dpi) times the
// fill's scale, from the shape's corner.
TEST(SlidePainterTest, RepeatsTiledPictureFillsAtTheirScale)
{
    QImage source(96, 96, QImage::Format_RGB32);
    source.setDotsPerMeterX(3780);
    source.setDotsPerMeterY(3780);
    source.fill(QColor(0, 0, 255));
    for (int y = 0; y < 96; ++y) {
        for (int x = 48; x < 96; ++x)
            source.setPixel(x, y, qRgb(0, 255, 0));
    }
    const QByteArray png = pngOf(source);

    deck::ShapeModel tiled = rectangle(inches(1, 1, 4, 2), 0);
    tiled.fill.type = deck::Fill::Type::Picture;
    tiled.fill.picture = 0;
    tiled.fill.tileScale = QSizeF(0.5, 0.5);
    deck::DeckModel deck = deckWith({tiled});
    deck.pictures.push_back({deck::PictureData::Format::Png, png});
    const QImage image = render(deck);
    EXPECT_EQ(pixelAtInches(image, 1.1, 1.5), 0x0000FFu);
    EXPECT_EQ(pixelAtInches(image, 1.4, 1.5), 0x00FF00u);
    EXPECT_EQ(pixelAtInches(image, 1.6, 1.5), 0x0000FFu);
}

// A pattern's bitmap repeats at its own size, its light pixels (the
// pattern's strokes) in the fill colour and the dark ones (the ground) in the
// back colour, as PowerPoint and LibreOffice draw them: a "10%" pattern is
// mostly ground with dots of the fill colour.
TEST(SlidePainterTest, DrawsPatternFillsInTheFillsTwoColours)
{
    QImage source(8, 8, QImage::Format_RGB32);
    source.fill(QColor(255, 255, 255));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x)
            source.setPixel(x, y, qRgb(0, 0, 0));
    }
    deck::ShapeModel patterned = rectangle(inches(1, 1, 4, 2), 0);
    patterned.fill.type = deck::Fill::Type::Picture;
    patterned.fill.picture = 0;
    patterned.fill.tileScale = QSizeF(1, 1);
    patterned.fill.pattern = true;
    patterned.fill.colour = deck::ColourRef::fromRgb(0xFF0000);
    patterned.fill.colour2 = deck::ColourRef::fromRgb(0x00FF00);
    deck::DeckModel deck = deckWith({patterned});
    deck.pictures.push_back({deck::PictureData::Format::Png, pngOf(source)});
    const QImage image = render(deck);
    // The shape starts at pixel 96: tiles of 8 from there.
    EXPECT_EQ(image.pixel(96 + 1, 150) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(image.pixel(96 + 6, 150) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(96 + 8 * 10 + 2, 150) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(image.pixel(96 + 8 * 10 + 5, 150) & 0xFFFFFF, 0xFF0000u);
}

TEST(SlidePainterTest, FailsTheSlideForAShapeWhosePlaceIsNotANumber)
{
    EXPECT_THROW(render(deckWith({rectangle(QRectF(0, 0, std::nan(""), 10), 0)})),
                 automation::AutomationError);
    // The failure leaves no painter state behind for the next slide.
    deck::ShapeModel group;
    group.kind = deck::ShapeModel::Kind::Group;
    group.anchor = inches(1, 1, 1, 1);
    group.childSpace = QRectF(0, 0, 10, 10);
    group.children.push_back(rectangle(QRectF(0, 0, std::nan(""), 1), 0));
    EXPECT_THROW(render(deckWith({group})), automation::AutomationError);
}

TEST(SlidePainterTest, LeavesOutAShapeFarOffTheSlide)
{
    const QImage image = render(deckWith({rectangle(QRectF(-1e18, -1e18, 2e18, 2e18), 0xFF0000),
                                          rectangle(inches(1, 1, 1, 1), 0x00FF00)}));
    EXPECT_EQ(pixelAtInches(image, 1.5, 1.5), 0x00FF00u);
    EXPECT_EQ(pixelAtInches(image, 5, 5), 0xFFFFFFu);
}

TEST(SlidePainterTest, LeavesOutPicturesItCannotDecode)
{
    deck::ShapeModel picture;
    picture.kind = deck::ShapeModel::Kind::Picture;
    picture.anchor = inches(1, 1, 2, 2);
    picture.picture = 0;
    deck::DeckModel deck = deckWith({picture});
    deck.pictures.push_back({deck::PictureData::Format::Png, QByteArray("not a picture")});
    EXPECT_EQ(pixelAtInches(render(deck), 2, 2), 0xFFFFFFu);
}

} // namespace
} // namespace calvenne::render
