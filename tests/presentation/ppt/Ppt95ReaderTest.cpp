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
    return u32(type) + u32(instance) + u32(quint32(body.size())) + u32(reference) + body;
}

QByteArray container95(quint32 type, const QList<QByteArray> &children)
{
    return record95(type, children.join(), 0, 0xFFFF);
}

QByteArray rect(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    return u32(quint32(left)) + u32(quint32(top)) + u32(quint32(right)) + u32(quint32(bottom));
}

// A shape with a text block; its bounds are around the sheet's centre.
QByteArray textShape95(const QByteArray &bounds, const QByteArray &windowsText,
                       quint32 shapeType = 0x0BC2)
{
    const QByteArray shapeBounds = QByteArray(12, '\0') + bounds + QByteArray(12, '\0');
    const QByteArray text = record95(0x07EE, windowsText, 0x35);
    return container95(shapeType,
                       {record95(0x0BC1, shapeBounds),
                        container95(0x0FA1, {container95(0x0FA2, {container95(0x0FE0, {text})})})});
}

QByteArray sheet95(const QList<QByteArray> &shapes, const QList<QByteArray> &notesShapes = {})
{
    const QByteArray bounds = record95(0x03ED, rect(-2880, -2160, 2880, 2160) + u32(0) + u32(0));
    return container95(0x03EE, {bounds, container95(0x03F0, {container95(0x0BB8, notesShapes)}),
                                container95(0x0BB8, shapes)});
}

QByteArray file95(const QByteArray &documentStream)
{
    return compoundFile({{"Header", QByteArray("Microsoft (R) PowerPoint (R) Windows")},
                         {"Current User", QByteArray("\x0b\0\0\0Daniel Noll", 15)},
                         {"PowerPoint Document", documentStream}});
}

QByteArray document95(const QList<QByteArray> &lists)
{
    const QByteArray documentAtom = record95(0x03E9, u32(5760) + u32(4320) + QByteArray(36, '\0'));
    return container95(0x0003, {container95(0x03E8, QList<QByteArray>{documentAtom} + lists)});
}

QStringList paragraphTexts(const ShapeModel &shape)
{
    QStringList texts;
    for (const Paragraph &paragraph : shape.text->paragraphs) {
        QString text;
        for (const TextRun &run : paragraph.runs)
            text += run.text;
        texts << text;
    }
    return texts;
}

} // namespace

TEST(Ppt95ReaderTest, SlidesGiveTheirTextInShapeOrderAtTheirPlace)
{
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

    const DeckModel deck = readPptDeck(file95(document95({slides, masters})));

    EXPECT_EQ(deck.slideSize, QSizeF(5760 * kEmuPerMasterUnit, 4320 * kEmuPerMasterUnit));
    ASSERT_EQ(deck.slides.size(), 2u);
    const SlideModel &first = deck.slides[0];
    EXPECT_EQ(first.number, 1);
    ASSERT_EQ(first.shapes.size(), 3u);
    EXPECT_EQ(paragraphTexts(first.shapes[0]), QStringList{QString::fromUtf8("Title’s “quoted”")});
    EXPECT_EQ(first.shapes[0].anchor, QRectF(1440 * kEmuPerMasterUnit, 0, 2880 * kEmuPerMasterUnit,
                                             1080 * kEmuPerMasterUnit));
    EXPECT_EQ(paragraphTexts(first.shapes[1]),
              (QStringList{"One", QStringLiteral("Two\x0bstill two")}));
    EXPECT_EQ(paragraphTexts(first.shapes[2]), QStringList{"Plain"});
    ASSERT_EQ(deck.slides[1].shapes.size(), 1u);
    EXPECT_EQ(deck.slides[1].number, 2);
    EXPECT_EQ(paragraphTexts(deck.slides[1].shapes[0]), QStringList{"Second"});
}

TEST(Ppt95ReaderTest, StreamWithoutDocumentIsDamaged)
{
    const QByteArray stream = container95(0x0003, {record95(0x000A, u32(1) + u32(0))});
    try {
        readPptDeck(file95(stream));
        FAIL() << "read without error";
    } catch (const AutomationError &error) {
        EXPECT_TRUE(error.description().contains(QLatin1String("document record is missing")))
            << error.what();
    }
}
