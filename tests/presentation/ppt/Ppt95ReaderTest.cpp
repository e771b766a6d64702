/*
 * Assembles documents in the older record layout by hand, wraps them in a compound file and checks
 * the deck model that readPptDeck builds. The helpers write each record kind as raw bytes at fixed
 * offsets: sheets, shapes with bounds and styles, colour schemes, font and picture lists, and text
 * with its character and paragraph runs. Sheet coordinates are centred on the origin, so the
 * expected anchors are shifted by half the sheet and scaled by kEmuPerMasterUnit. The tests cover
 * slide text and its order, outlines, fills, pictures and masters, freeform paths, run formatting,
 * and a stream with no document record.
 */
#include "AutomationError.h"
#include "PptFixtureBuilder.h"
#include "PptReader.h"
#include "PptRecord.h"

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::ppt;
using namespace pptfixture;

namespace {

// A record in the older layout: four 32-bit words, then the body.
QByteArray record95(quint32 type, const QByteArray &body, quint32 reference = 0,
                    quint32 instance = 0)
{
    // The header's order is type, instance, size, reference, unlike the parameters, where the
    // reference comes before the instance; the size counts the body alone.
    return u32(type) + u32(instance) + u32(quint32(body.size())) + u32(reference) + body;
}

QByteArray container95(quint32 type, const QList<QByteArray> &children)
{
    // Every container here is written with instance 0xFFFF, and its body is simply its children's
    // bytes joined.
    return record95(type, children.join(), 0, 0xFFFF);
}

QByteArray rect(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    // Negative coordinates go in as their 32-bit two's complement through the quint32 casts.
    return u32(quint32(left)) + u32(quint32(top)) + u32(quint32(right)) + u32(quint32(bottom));
}

// A shape with a text block; its bounds are around the sheet's centre.
QByteArray textShape95(const QByteArray &bounds, const QByteArray &windowsText,
                       quint32 shapeType = 0x0BC2)
{
    // The rectangle starts 12 bytes into the bounds body, the same place bounds95 puts it after
    // its outline kind and 8 zero bytes.
    const QByteArray shapeBounds = QByteArray(12, '\0') + bounds + QByteArray(12, '\0');
    const QByteArray text = record95(0x07EE, windowsText, 0x35);
    return container95(shapeType,
                       {record95(0x0BC1, shapeBounds),
                        container95(0x0FA1, {container95(0x0FA2, {container95(0x0FE0, {text})})})});
}

// Four colour bytes: red, green, blue and 0xFE, or a scheme entry's number.
QByteArray rgb95(quint8 red, quint8 green, quint8 blue)
{
    const char bytes[] = {char(red), char(green), char(blue), char(0xFE)};
    return QByteArray(bytes, 4);
}

QByteArray scheme95(quint8 index)
{
    // As the tests below read them back, scheme95(0) is the background colour, scheme95(1) the
    // text colour and scheme95(3) the title text colour.
    return QByteArray(3, '\0') + char(index);
}

// A shape's style: outline kind (0 drawn), weight and colour, then fill
// kind (0 solid) and colour.
QByteArray style95(bool outline, const QByteArray &lineColour, bool filled,
                   const QByteArray &fillColour, quint8 weight = 0)
{
    // The outline and fill flags are written inverted, so 0 means drawn or solid, and a fixed
    // white colour sits between the line colour and the fill flag. Weight 1 comes back as a
    // 2.25-point line and weight 2 as 3 points, times 12700 in the model.
    return record95(0x0BBD,
                    QByteArray(1, char(outline ? 0 : 1)) + QByteArray(2, '\0') + char(weight)
                        + lineColour + rgb95(255, 255, 255) + QByteArray(1, char(filled ? 0 : 1))
                        + QByteArray(7, '\0') + fillColour + QByteArray(32, '\0'),
                    0, 1);
}

QByteArray bounds95(qint32 outlineKind, const QByteArray &bounds)
{
    // The outline kind is the first word: the ellipse below pairs -1 with geometry type 3, and the
    // other shapes and the backgrounds use -3.
    return record95(0x0BC1, u32(quint32(outlineKind)) + QByteArray(8, '\0') + bounds
                                + QByteArray(12, '\0'));
}

// A font entry: a LOGFONT with only the weight and the face's name set.
QByteArray font95(const QByteArray &face, quint32 weight)
{
    // The weight sits at byte 16 and the face's name at byte 28; zeros then pad the structure to
    // 60 bytes, which also ends the name.
    QByteArray logFont = QByteArray(16, '\0') + u32(weight) + QByteArray(8, '\0') + face;
    logFont.append(QByteArray(60 - logFont.size(), '\0'));
    return container95(0x0FB6, {record95(0x0FB7, logFont)});
}

// The environment: fonts, then pictures, each entry closed by a record that
// carries its number.
QByteArray environment95(const QList<QByteArray> &fonts, const QList<QByteArray> &metafiles)
{
    QList<QByteArray> fontEntries, pictureEntries;
    for (qsizetype index = 0; index < fonts.size(); ++index)
        fontEntries << fonts[index] << record95(0x07E1, {}, quint32(index));
    for (qsizetype index = 0; index < metafiles.size(); ++index)
        pictureEntries << container95(0x0FBC,
                                      {container95(0x0FC5, {record95(0x0FC6, QByteArray(20, '\0')),
                                                            record95(0x0FC1, metafiles[index])})})
                       << record95(0x07E1, {}, quint32(index));
    return container95(0x03F2,
                       {container95(0x07D5, fontEntries), container95(0x07D6, pictureEntries)});
}

// A run list: each run's character count, then its formatting record.
QByteArray runs95(quint32 type, quint32 reference,
                  const QList<std::pair<quint32, QByteArray>> &runs)
{
    QByteArray list;
    for (const auto &[count, body] : runs)
        list += u32(count) + record95(type, body, reference);
    return record95(0x07EC, record95(0x07EE, list, reference), reference, 0xFFFF);
}

QByteArray paragraphRun95(quint32 level, quint32 align, qint32 lineSpacing, qint32 spaceBefore)
{
    // The level is the word at byte 24, the alignment at 28, line spacing at 32 and space before
    // at 36; alignment 0 reads back as left and 1 as centred.
    return QByteArray(12, '\0') + u32(100) + QByteArray(8, '\0') + u32(level) + u32(align)
           + u32(quint32(lineSpacing)) + u32(quint32(spaceBefore)) + u32(0) + QByteArray(8, '\0');
}

QByteArray characterRun95(quint16 font, quint32 size, quint16 style, const QByteArray &colour)
{
    // A 16-bit font index into the environment's font list, a 32-bit point size, then 16-bit style
    // flags: in the text test, 0x3 yields bold and italic, and 0x4 underline alone.
    return u16(font) + u16(2) + u32(size) + u16(style) + colour + QByteArray(10, '\0');
}

QByteArray sheet95(const QList<QByteArray> &shapes, const QList<QByteArray> &notesShapes = {})
{
    // The sheet spans -2880 to 2880 across and -2160 to 2160 down, 5760 by 4320 master units like
    // the document atom, with the origin at its centre.
    const QByteArray bounds = record95(0x03ED, rect(-2880, -2160, 2880, 2160) + u32(0) + u32(0));
    // Notes shapes go in their own nested list and must not turn up among the slide's shapes.
    return container95(0x03EE, {bounds, container95(0x03F0, {container95(0x0BB8, notesShapes)}),
                                container95(0x0BB8, shapes)});
}

// A sheet with its number, its master's, its colour scheme, the shape
// that gives its background and its shapes.
QByteArray sheetWith95(quint32 type, quint32 id, quint32 masterId, const QByteArray &scheme,
                       const QByteArray &backgroundStyle, const QList<QByteArray> &shapes)
{
    const QByteArray bounds = record95(0x03ED, rect(-2880, -2160, 2880, 2160) + u32(0) + u32(0));
    // The first record gives the sheet's id and its master's id, and a slide naming id 0x80000004
    // is tied to that master. The 0x0BC0 container with bounds over the whole sheet is the
    // background shape, and its style sets the sheet's background fill.
    return container95(
        type, {record95(0x03EF, u32(id) + u32(masterId)), bounds,
               container95(0x03F4, {record95(0x07EF, scheme, 0x78)}),
               container95(0x0BC0, {bounds95(-3, rect(-2880, -2160, 2880, 2160)), backgroundStyle}),
               container95(0x0BB8, shapes)});
}

QByteArray colours95(const QList<QByteArray> &colours)
{
    // A scheme index picks the entry at that position: entry 4 of the slide's list, rgb95(255,
    // 102, 0), comes back as 0xFF6600.
    return u32(quint32(colours.size())) + colours.join();
}

QByteArray file95(const QByteArray &documentStream)
{
    return compoundFile({{"Header", QByteArray("Microsoft (R) PowerPoint (R) Windows")},
                         {"Current User", QByteArray("\x0b\0\0\0Daniel Noll", 15)},
                         {"PowerPoint Document", documentStream}});
}

QByteArray document95(const QList<QByteArray> &lists)
{
    // The atom's first two words, 5760 and 4320 master units, become deck.slideSize.
    const QByteArray documentAtom = record95(0x03E9, u32(5760) + u32(4320) + QByteArray(36, '\0'));
    // The lists follow the atom in order; in the first test, the first list holds the slides and a
    // later one the masters.
    return container95(0x0003, {container95(0x03E8, QList<QByteArray>{documentAtom} + lists)});
}

QStringList paragraphTexts(const deck::ShapeModel &shape)
{
    // Call only on shapes that have text, since shape.text is dereferenced without a check.
    QStringList texts;
    for (const deck::Paragraph &paragraph : shape.text->paragraphs) {
        QString text;
        for (const deck::TextRun &run : paragraph.runs)
            text += run.text;
        texts << text;
    }
    return texts;
}

} // namespace

TEST(Ppt95ReaderTest, SlidesGiveTheirTextInShapeOrderAtTheirPlace)
{
    // Bytes 0x92, 0x93 and 0x94 in the Windows text come back as the curly quotes expected below;
    // \r splits paragraphs while \x0b stays inside one. A shape of type 0x0BC0 with text still
    // counts, so three of the four shapes remain.
    const QByteArray slides = container95(
        0x07D0, {sheet95({textShape95(rect(-1440, -2160, 1440, -1080), "Title\x92s \x93quoted\x94"),
                          textShape95(rect(-2880, 0, 0, 2160), "One\rTwo\x0bstill two"),
                          // An empty text block is no text shape.
                          textShape95(rect(0, 0, 10, 10), ""),
                          textShape95(rect(0, 0, 10, 10), "Plain", 0x0BC0)},
                         {textShape95(rect(0, 0, 10, 10), "The slide's notes")}),
                 sheet95({textShape95(rect(0, 0, 100, 100), "Second")})});
    // A later list holds the masters, which are not slides.
    const QByteArray masters = container95(0x07D0, {sheet95({textShape95(rect(0, 0, 1, 1), "M")})});

    const deck::DeckModel deck = readPptDeck(file95(document95({slides, masters})));

    EXPECT_EQ(deck.slideSize, QSizeF(5760 * kEmuPerMasterUnit, 4320 * kEmuPerMasterUnit));
    // The list of masters adds no slides, so two remain.
    ASSERT_EQ(deck.slides.size(), 2u);
    const deck::SlideModel &first = deck.slides[0];
    EXPECT_EQ(first.number, 1);
    ASSERT_EQ(first.shapes.size(), 3u);
    EXPECT_EQ(paragraphTexts(first.shapes[0]), QStringList{QString::fromUtf8("Title’s “quoted”")});
    // Anchors shift by half the sheet: left -1440 + 2880 = 1440, top -2160 + 2160 = 0, width 2880
    // and height 1080, all times kEmuPerMasterUnit.
    EXPECT_EQ(first.shapes[0].anchor, QRectF(1440 * kEmuPerMasterUnit, 0, 2880 * kEmuPerMasterUnit,
                                             1080 * kEmuPerMasterUnit));
    EXPECT_EQ(paragraphTexts(first.shapes[1]),
              (QStringList{"One", QStringLiteral("Two\x0bstill two")}));
    EXPECT_EQ(paragraphTexts(first.shapes[2]), QStringList{"Plain"});
    ASSERT_EQ(deck.slides[1].shapes.size(), 1u);
    EXPECT_EQ(deck.slides[1].number, 2);
    EXPECT_EQ(paragraphTexts(deck.slides[1].shapes[0]), QStringList{"Second"});
}

TEST(Ppt95ReaderTest, ShapesTakeTheirOutlineFillPictureAndMaster)
{
    const QByteArray environment = environment95({}, {QByteArray("metafile records")});
    const QByteArray noStyle = style95(false, scheme95(1), false, scheme95(0));
    // The word in the 0x0FC4 record refers to entry 0 of the environment's pictures.
    const QByteArray pictureShape = container95(
        0x0BC0, {bounds95(-3, rect(-2880, -2160, -1440, -1440)), noStyle,
                 container95(0x0FAE, {container95(0x0FD5, {record95(0x0FC4, u32(0))})})});
    const QByteArray masterColours =
        colours95({rgb95(255, 255, 204), rgb95(0, 0, 0), rgb95(128, 128, 128), rgb95(0, 0, 102),
                   rgb95(255, 204, 0), rgb95(0, 102, 255), rgb95(0, 0, 255), rgb95(0, 102, 0)});
    // The master's text shapes are its placeholders, not drawn on slides.
    const QByteArray masters = container95(
        0x07D0, {sheetWith95(0x03F8, 0x80000004, 0, masterColours,
                             style95(true, scheme95(1), false, scheme95(0)),
                             {textShape95(rect(0, 0, 10, 10), "Click to edit"), pictureShape})});

    // Outline kind -1 gives geometry type 3; the solid fill keeps its direct colour, and weight 1
    // gives the 2.25-point outline checked below.
    const QByteArray ellipse =
        container95(0x0BC0, {bounds95(-1, rect(-1440, 0, 0, 720)),
                             style95(true, scheme95(1), true, rgb95(0xFF, 0x99, 0x00), 1)});
    // An arrowhead at the line's end only.
    const QByteArray line = container95(
        0x0BC6, {record95(0x0BC7, rect(0, 0, -576, 288)), record95(0x0BBF, QByteArray("\0\4", 2)),
                 style95(true, rgb95(0, 0, 128), true, scheme95(4), 2)});
    // With both outline and fill off, this shape draws nothing and is dropped.
    const QByteArray invisible = container95(0x0BC0, {bounds95(-3, rect(0, 0, 10, 10)), noStyle});
    const QByteArray group = container95(
        0x0BB9, {record95(0x0BBA, u32(1)),
                 container95(0x07D0, {textShape95(rect(0, 0, 144, 144), "+", 0x0BC0)})});
    const QByteArray slideColours =
        colours95({rgb95(255, 255, 255), rgb95(0, 0, 0), rgb95(94, 87, 78), rgb95(0, 0, 0),
                   rgb95(255, 102, 0), rgb95(0, 0, 0), rgb95(0, 0, 0), rgb95(0, 0, 0)});
    const QByteArray slides =
        container95(0x07D0, {sheetWith95(0x03EE, 0x100, 0x80000004, slideColours,
                                         style95(false, scheme95(1), true, scheme95(0)),
                                         {ellipse, line, invisible, group})});

    const deck::DeckModel deck = readPptDeck(
        file95(container95(0x0003, {container95(0x03E8, {record95(0x03E9, u32(5760) + u32(4320)),
                                                         environment, slides, masters})})));

    ASSERT_EQ(deck.pictures.size(), 1u);
    EXPECT_EQ(deck.pictures[0].format, deck::PictureData::Format::Wmf);
    EXPECT_EQ(deck.pictures[0].bytes, QByteArray("metafile records"));
    ASSERT_EQ(deck.masters.size(), 1u);
    const deck::MasterModel &master = deck.masters[0];
    EXPECT_EQ(master.scheme.colours[0], 0xFFFFCCu);
    // The master's background style has its fill off, so its fill type is None.
    EXPECT_EQ(master.background.fill.type, deck::Fill::Type::None);
    ASSERT_EQ(master.shapes.size(), 1u);
    EXPECT_EQ(master.shapes[0].kind, deck::ShapeModel::Kind::Picture);
    EXPECT_EQ(master.shapes[0].picture, 0);
    // Bounds from -2880, -2160 to -1440, -1440 shift to 0, 0 with a size of 1440 by 720.
    EXPECT_EQ(master.shapes[0].anchor,
              QRectF(0, 0, 1440 * kEmuPerMasterUnit, 720 * kEmuPerMasterUnit));

    ASSERT_EQ(deck.slides.size(), 1u);
    const deck::SlideModel &slide = deck.slides[0];
    EXPECT_EQ(slide.master, 0);
    // A slide that carries its own scheme and its own background shape follows neither from its
    // master.
    EXPECT_FALSE(slide.followMasterScheme);
    EXPECT_EQ(slide.scheme.colours[4], 0xFF6600u);
    EXPECT_FALSE(slide.followMasterBackground);
    EXPECT_EQ(slide.background.fill.type, deck::Fill::Type::Solid);
    EXPECT_EQ(slide.background.fill.colour.scheme, deck::ColourScheme::Background);
    // The shape that draws nothing is left out; the group's member stands
    // in the group's place.
    ASSERT_EQ(slide.shapes.size(), 3u);
    const deck::ShapeModel &oval = slide.shapes[0];
    EXPECT_EQ(oval.kind, deck::ShapeModel::Kind::AutoShape);
    EXPECT_EQ(oval.geometry.shapeType, 3);
    EXPECT_EQ(oval.fill.type, deck::Fill::Type::Solid);
    EXPECT_EQ(oval.fill.colour.kind, deck::ColourRef::Kind::Rgb);
    EXPECT_EQ(oval.fill.colour.rgb, 0xFF9900u);
    EXPECT_TRUE(oval.line.visible);
    EXPECT_EQ(oval.line.colour.kind, deck::ColourRef::Kind::Scheme);
    EXPECT_EQ(oval.line.colour.scheme, deck::ColourScheme::Text);
    EXPECT_DOUBLE_EQ(oval.line.width, 2.25 * 12700);
    EXPECT_FALSE(oval.line.arrowAtEnd);
    const deck::ShapeModel &stroke = slide.shapes[1];
    EXPECT_EQ(stroke.kind, deck::ShapeModel::Kind::Line);
    // The line's style asks for a fill, yet a line comes back unfilled.
    EXPECT_EQ(stroke.fill.type, deck::Fill::Type::None);
    EXPECT_EQ(stroke.line.colour.rgb, 0x000080u);
    EXPECT_DOUBLE_EQ(stroke.line.width, 3 * 12700);
    // The arrow record's bytes 0 then 4 put the arrow at the end only, while the freeform test's 4
    // then 0 put it at the start.
    EXPECT_FALSE(stroke.line.arrowAtStart);
    EXPECT_TRUE(stroke.line.arrowAtEnd);
    // The 0x0BC7 record runs from 0, 0 to -576, 288: the end lies left of the start, so the anchor
    // begins at -576 + 2880 = 2304 and flipH is set, while the downward run leaves flipV clear.
    EXPECT_EQ(stroke.anchor, QRectF(2304 * kEmuPerMasterUnit, 2160 * kEmuPerMasterUnit,
                                    576 * kEmuPerMasterUnit, 288 * kEmuPerMasterUnit));
    EXPECT_TRUE(stroke.flipH);
    EXPECT_FALSE(stroke.flipV);
    EXPECT_EQ(slide.shapes[2].kind, deck::ShapeModel::Kind::TextBox);
    EXPECT_EQ(paragraphTexts(slide.shapes[2]), QStringList{"+"});
}

TEST(Ppt95ReaderTest, FreeformsAreDrawnThroughTheirPoints)
{
    const auto points = [](const QList<QPoint> &list) {
        // A 16-bit count, then each point as two 32-bit coordinates.
        QByteArray body = u16(quint16(list.size()));
        for (const QPoint &point : list)
            body += u32(quint32(point.x())) + u32(quint32(point.y()));
        return record95(0x0BDB, body, 0x1D);
    };
    const QByteArray arrowAtStart = record95(0x0BBF, QByteArray("\4\0", 2));
    const QByteArray drawn = style95(true, scheme95(1), false, scheme95(0), 1);
    const QByteArray freeform =
        container95(0x0BC8, {arrowAtStart, drawn, points({{0, 0}, {288, 144}, {576, -144}})});
    // One point draws nothing; a count beyond the record is damage.
    const QByteArray single = container95(0x0BC8, {drawn, points({{0, 0}})});
    // The count claims three points, but the record holds only 16 bytes, room for two.
    const QByteArray truncated =
        container95(0x0BC8, {drawn, record95(0x0BDB, u16(3) + rect(0, 0, 1, 1))});
    const QByteArray slides = container95(0x07D0, {sheet95({freeform, single, truncated})});

    const deck::DeckModel deck = readPptDeck(file95(document95({slides})));

    ASSERT_EQ(deck.slides.size(), 1u);
    ASSERT_EQ(deck.slides[0].shapes.size(), 1u);
    const deck::ShapeModel &shape = deck.slides[0].shapes[0];
    EXPECT_EQ(shape.kind, deck::ShapeModel::Kind::AutoShape);
    // The points span x 0 to 576 and y -144 to 144, so the anchor sits at 0 + 2880 = 2880 and -144
    // + 2160 = 2016, sized 576 by 288, while pathSpace keeps the unshifted box.
    EXPECT_EQ(shape.anchor, QRectF(2880 * kEmuPerMasterUnit, 2016 * kEmuPerMasterUnit,
                                   576 * kEmuPerMasterUnit, 288 * kEmuPerMasterUnit));
    EXPECT_EQ(shape.geometry.pathSpace, QRectF(0, -144, 576, 288));
    // Three points give a move, then two lines.
    ASSERT_EQ(shape.geometry.path.size(), 3u);
    EXPECT_EQ(shape.geometry.path[0].kind, deck::PathStep::Kind::MoveTo);
    EXPECT_EQ(shape.geometry.path[2].kind, deck::PathStep::Kind::LineTo);
    EXPECT_EQ(shape.geometry.path[2].points[0], QPointF(576, -144));
    EXPECT_EQ(shape.fill.type, deck::Fill::Type::None);
    EXPECT_DOUBLE_EQ(shape.line.width, 2.25 * 12700);
    EXPECT_TRUE(shape.line.arrowAtStart);
    EXPECT_FALSE(shape.line.arrowAtEnd);
}

TEST(Ppt95ReaderTest, TextRunsCarryTheirFontSizeStyleColourAndParagraphLayout)
{
    const QByteArray environment = environment95({font95("Arial", 400), font95("Tahoma", 700)}, {});
    // The character runs count 6, 5 and 8 characters, covering "Plain ", "bold\r" and "Indented",
    // the text's 19 characters; the paragraph runs split the same 19 as 11 and 8.
    const QByteArray characters = runs95(0x0FE2, 0x2F,
                                         {{6, characterRun95(0, 24, 0, scheme95(1))},
                                          {5, characterRun95(1, 28, 0x3, rgb95(0, 0, 255))},
                                          {8, characterRun95(0, 20, 0x4, scheme95(3))}});
    const QByteArray paragraphs = runs95(
        0x0FE3, 0x30, {{11, paragraphRun95(0, 0, 90, 20)}, {8, paragraphRun95(1, 1, 100, -16)}});
    const QByteArray text = container95(
        0x0FE0, {record95(0x07EE, "Plain bold\rIndented", 0x35), characters, paragraphs});
    // Body text (type 1) in a frame with insets of 58 and 29 master units.
    const QByteArray shape = container95(
        0x0BC2,
        {bounds95(-3, rect(-2880, -2160, 0, 0)),
         container95(0x0FA1, {record95(0x0FA0, u32(58) + u32(29) + QByteArray(8, '\0')),
                              container95(0x0FA2, {record95(0x0FA3, u32(1) + u32(4)), text})})});
    const QByteArray slides = container95(0x07D0, {sheet95({shape})});

    const deck::DeckModel deck = readPptDeck(file95(container95(
        0x0003,
        {container95(0x03E8, {record95(0x03E9, u32(5760) + u32(4320)), environment, slides})})));

    ASSERT_EQ(deck.slides.size(), 1u);
    ASSERT_EQ(deck.slides[0].shapes.size(), 1u);
    const deck::TextBody &body = *deck.slides[0].shapes[0].text;
    EXPECT_EQ(body.type, deck::TextType::Body);
    // The 58 master units of left inset are scaled like any other length.
    EXPECT_DOUBLE_EQ(body.insetLeft, 58 * kEmuPerMasterUnit);
    // LibreOffice sets the text at the frame's top, whatever the atom holds.
    EXPECT_DOUBLE_EQ(body.insetTop, 0);
    ASSERT_EQ(body.paragraphs.size(), 2u);

    const deck::Paragraph &first = body.paragraphs[0];
    EXPECT_EQ(first.level, 0);
    EXPECT_EQ(first.props.align, deck::ParagraphProps::Align::Left);
    // Line spacing 90 comes through unchanged; space before 20 becomes 20 × 0.225 = 4.5 points,
    // negated.
    EXPECT_EQ(first.props.lineSpacing, 90.0);
    // Positive spacing is 0.225 pt a unit at any text size (LibreOffice's
    // spacing of these decks), kept as negated points.
    EXPECT_DOUBLE_EQ(*first.props.spaceBefore, -4.5);
    EXPECT_EQ(first.props.indent, 0.0);
    EXPECT_DOUBLE_EQ(*first.props.leftMargin, 216 * kEmuPerMasterUnit);
    ASSERT_EQ(first.runs.size(), 2u);
    EXPECT_EQ(first.runs[0].text, "Plain ");
    EXPECT_EQ(first.runs[0].props.font, QString("Arial"));
    EXPECT_EQ(first.runs[0].props.size, 24.0);
    EXPECT_EQ(first.runs[0].props.bold, false);
    EXPECT_EQ(first.runs[0].props.colour->scheme, deck::ColourScheme::Text);
    EXPECT_EQ(first.runs[1].text, "bold");
    EXPECT_EQ(first.runs[1].props.font, QString("Tahoma"));
    EXPECT_EQ(first.runs[1].props.size, 28.0);
    EXPECT_EQ(first.runs[1].props.bold, true);
    EXPECT_EQ(first.runs[1].props.italic, true);
    EXPECT_EQ(first.runs[1].props.colour->kind, deck::ColourRef::Kind::Rgb);
    EXPECT_EQ(first.runs[1].props.colour->rgb, 0x0000FFu);

    const deck::Paragraph &second = body.paragraphs[1];
    EXPECT_EQ(second.level, 1);
    // Level 1 and alignment 1 give a centred second-level paragraph; space before of -16 master
    // units is 16 / 8 = 2 points, kept as -2.
    EXPECT_EQ(second.props.align, deck::ParagraphProps::Align::Centre);
    // Negative spacing is in master units, 8 to the point.
    EXPECT_EQ(second.props.spaceBefore, -2.0);
    EXPECT_DOUBLE_EQ(*second.props.indent, 288 * kEmuPerMasterUnit);
    EXPECT_DOUBLE_EQ(*second.props.leftMargin, 468 * kEmuPerMasterUnit);
    ASSERT_EQ(second.runs.size(), 1u);
    EXPECT_EQ(second.runs[0].text, "Indented");
    EXPECT_EQ(second.runs[0].props.underline, true);
    EXPECT_EQ(second.runs[0].props.bold, false);
    // Colour scheme95(3) resolves to the title text colour.
    EXPECT_EQ(second.runs[0].props.colour->scheme, deck::ColourScheme::TitleText);
}

TEST(Ppt95ReaderTest, StreamWithoutDocumentIsDamaged)
{
    // The stream holds only an unrelated record and no 0x03E8 document container.
    const QByteArray stream = container95(0x0003, {record95(0x000A, u32(1) + u32(0))});
    // readPptDeck has to throw AutomationError, so returning normally fails the test.
    try {
        readPptDeck(file95(stream));
        FAIL() << "read without error";
    } catch (const automation::AutomationError &error) {
        EXPECT_TRUE(error.description().contains(QLatin1String("document record is missing")))
            << error.what();
    }
}
