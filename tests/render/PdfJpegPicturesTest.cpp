// JPEG photographs go into PDF documents as the deck keeps them: the stand-in
// a page is drawn with is found in Qt's document and replaced.
#include "PdfJpegPictures.h"
#include "PdfWrittenDocument.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::render;

namespace {

// Encodes the image as JPEG in memory with Qt's own writer and default quality.
QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg");
    return bytes;
}

deck::PictureData picture(deck::PictureData::Format format, QByteArray bytes)
{
    deck::PictureData data;
    data.format = format;
    data.bytes = std::move(bytes);
    return data;
}

} // namespace

TEST(PdfJpegPicturesTest, ReplacesEachStandInWithItsPhotographOnce)
{
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QImage grey(20, 10, QImage::Format_Grayscale8);
    grey.fill(128);
    deck::DeckModel deck;
    using Format = deck::PictureData::Format;
    // Four pictures: 0 a colour JPEG, 1 a PNG, 2 JPEG-labelled bytes that are not JPEG, and 3 a
    // greyscale JPEG.
    deck.pictures = {picture(Format::Jpeg, jpegOf(photo)), picture(Format::Png, "png"),
                     picture(Format::Jpeg, "not a jpeg"), picture(Format::Jpeg, jpegOf(grey))};
    PdfJpegPictures jpegs;
    EXPECT_TRUE(jpegs.standIn(deck, 1).isNull());
    EXPECT_TRUE(jpegs.standIn(deck, 2).isNull());
    EXPECT_TRUE(jpegs.standIn(deck, 7).isNull());

    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::LosslessImageRendering);
        for (int page = 0; page < 2; ++page) {
            if (page > 0)
                writer.newPage();
            painter.drawImage(QRectF(0, 0, 100, 75), jpegs.standIn(deck, 0));
            painter.drawImage(QRectF(0, 100, 100, 50), jpegs.standIn(deck, 3));
        }
    }
    const QMap<int, QByteArray> objects = jpegs.photographObjects(WrittenDocument(document));
    ASSERT_EQ(objects.size(), 2);
    const QByteArray first = objects.first(), second = objects.last();
    // The map's order need not follow the deck's order, so the colour object is told apart from
    // the grey one by /DeviceRGB.
    const QByteArray &colour = first.contains("/DeviceRGB") ? first : second;
    const QByteArray &gray = first.contains("/DeviceRGB") ? second : first;
    // The size is the photograph's own 40 by 30, not the 100 by 75 it is drawn at.
    EXPECT_TRUE(colour.contains("/Width 40\n/Height 30\n"));
    EXPECT_TRUE(colour.contains("/Filter /DCTDecode"));
    // The deck's JPEG bytes are embedded unchanged, behind /DCTDecode.
    EXPECT_TRUE(colour.contains(deck.pictures[0].bytes));
    EXPECT_TRUE(gray.contains("/DeviceGray"));
    EXPECT_TRUE(gray.contains(deck.pictures[3].bytes));
}
