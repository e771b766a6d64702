#include "PictPlayer.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace calvenne::render {
namespace {

QByteArray u16s(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values) {
        char field[2];
        qToBigEndian(quint16(value), field);
        bytes.append(field, 2);
    }
    return bytes;
}

QByteArray u32(quint32 value)
{
    char field[4];
    qToBigEndian(value, field);
    return QByteArray(field, 4);
}

QByteArray rect(int top, int left, int bottom, int right)
{
    return u16s({top, left, bottom, right});
}

// A version 2 picture of 40 by 40 points with the given opcodes and an end.
QByteArray picture(const QByteArray &opcodes)
{
    QByteArray pict = u16s({0}) + rect(0, 0, 40, 40) + u16s({0x0011, 0x02FF, 0x0C00})
                      + QByteArray(24, '\0') + u16s({0x0001, 10}) + rect(0, 0, 40, 40) + opcodes;
    if (pict.size() % 2)
        pict += '\0';
    return pict + u16s({0x00FF});
}

QByteArray foreground(int red, int green, int blue)
{
    return u16s({0x001A, red << 8, green << 8, blue << 8});
}

// The pixel map fields after row bytes and bounds: version, packing,
// resolutions, pixel type and size, components.
QByteArray pixMapFields(int packType, int pixelSize, int components)
{
    return u16s({0, packType}) + u32(0) + u32(72 << 16) + u32(72 << 16)
           + u16s(
               {pixelSize == 32 ? 16 : 0, pixelSize, components, pixelSize == 32 ? 8 : pixelSize})
           + u32(0) + u32(0) + u32(0);
}

// An 8 by 8 two-colour packed bitmap, left half `left`, right half
// `right` (entries of its colour table), drawn into `target`.
QByteArray packedBitmap(QRgb left, QRgb right, const QByteArray &target)
{
    QByteArray op = u16s({0x0098, 0x8000 | 8}) + rect(0, 0, 8, 8) + pixMapFields(0, 8, 1);
    op += u32(0) + u16s({0, 1}); // colour table: two entries
    op += u16s({0, qRed(left) << 8, qGreen(left) << 8, qBlue(left) << 8});
    op += u16s({1, qRed(right) << 8, qGreen(right) << 8, qBlue(right) << 8});
    op += rect(0, 0, 8, 8) + target + u16s({0});
    // Each row: four of entry 0 run-length packed, then four of 1 as they are.
    const QByteArray row = QByteArray::fromHex("fd0003 01010101");
    for (int y = 0; y < 8; ++y)
        op += char(row.size()) + row;
    return op;
}

QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

TEST(PictPlayerTest, FillsShapesInTheColoursGiven)
{
    const QByteArray pict =
        picture(foreground(255, 0, 0) + u16s({0x0031}) + rect(0, 0, 20, 20)       // paint rect
                + foreground(0, 0, 255) + u16s({0x0051}) + rect(20, 20, 40, 40)); // paint oval
    const QImage image = PictPlayer::render(pict, {80, 80});
    ASSERT_EQ(image.size(), QSize(80, 80));
    EXPECT_EQ(at(image, 10, 10), 0xFF0000u);
    EXPECT_EQ(at(image, 60, 60), 0x0000FFu);
    // The oval's corner and the space between are left clear.
    EXPECT_EQ(qAlpha(image.pixel(42, 42)), 0);
    EXPECT_EQ(qAlpha(image.pixel(60, 20)), 0);
}

TEST(PictPlayerTest, UnpacksIndexedBitmapsWhereTheyGo)
{
    const QByteArray pict =
        picture(packedBitmap(qRgb(0, 255, 0), qRgb(255, 255, 0), rect(0, 0, 40, 40)));
    const QImage image = PictPlayer::render(pict, {80, 80});
    EXPECT_EQ(at(image, 10, 40), 0x00FF00u);
    EXPECT_EQ(at(image, 70, 40), 0xFFFF00u);
}

TEST(PictPlayerTest, UnpacksDirectBitmapsByComponentPlanes)
{
    // Two by two pixels, each row its red, green and blue planes packed
    // as literal runs: red on the left, blue on the right.
    QByteArray op = u16s({0x009A}) + u32(0xFF) + u16s({0x8000 | 8}) + rect(0, 0, 2, 2)
                    + pixMapFields(4, 32, 3) + rect(0, 0, 2, 2) + rect(0, 0, 40, 40) + u16s({0});
    const QByteArray row = QByteArray::fromHex("05 ff00 0000 00ff");
    op += char(row.size()) + row + char(row.size()) + row;
    const QImage image = PictPlayer::render(picture(op), {80, 80});
    EXPECT_EQ(at(image, 5, 5), 0xFF0000u);
    EXPECT_EQ(at(image, 75, 75), 0x0000FFu);
}

TEST(PictPlayerTest, DrawsJpegPicturesCompressedByQuickTime)
{
    QImage green(16, 16, QImage::Format_RGB32);
    green.fill(qRgb(0, 200, 0));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(green.save(&buffer, "JPEG", 95));

    // The matrix takes the 16 pixels to the picture's right half.
    QByteArray data = u16s({0});
    for (quint32 value : {0x14000u, 0u, 0u, 0u, 0x28000u, 0u, 0x140000u, 0u, 0x40000000u})
        data += u32(value); // 1.25, 2.5, moved 20 points right
    data += u32(0) + rect(0, 0, 0, 0) + u16s({0}) + rect(0, 0, 16, 16) + u32(0) + u32(0);
    QByteArray description = u32(86) + "jpeg" + u32(0) + u16s({0, 0, 0, 0}) + u32(0) + u32(0)
                             + u32(0) + u16s({16, 16}) + u32(72 << 16) + u32(72 << 16)
                             + u32(quint32(jpeg.size())) + u16s({1}) + QByteArray(32, '\0')
                             + u16s({24, 0xFFFF});
    data += description + jpeg;
    const QByteArray pict = picture(u16s({0x8200}) + u32(quint32(data.size())) + data);
    const QImage image = PictPlayer::render(pict, {80, 80});
    EXPECT_EQ(qAlpha(image.pixel(20, 40)), 0);
    EXPECT_NEAR(qGreen(image.pixel(60, 40)), 200, 8);
    EXPECT_LT(qRed(image.pixel(60, 40)), 10);
}

TEST(PictPlayerTest, SkipsAFilesOwnHeader)
{
    const QByteArray pict = picture(foreground(255, 0, 0) + u16s({0x0031}) + rect(0, 0, 40, 40));
    const QImage image = PictPlayer::render(QByteArray(512, '\0') + pict, {40, 40});
    EXPECT_EQ(at(image, 20, 20), 0xFF0000u);
}

TEST(PictPlayerTest, RefusesWhatIsNoPicture)
{
    EXPECT_TRUE(PictPlayer::render(QByteArray()).isNull());
    EXPECT_TRUE(PictPlayer::render(QByteArray(600, 'x')).isNull());
    EXPECT_TRUE(PictPlayer::render(u16s({0}) + rect(0, 0, 0, 0) + u16s({0x0011, 0x02FF})).isNull());
}

// Crafted pictures: each ends where its damage is, and what came before is
// drawn.
TEST(PictPlayerTest, StopsAtDamageAndBoundsWhatItAllocates)
{
    const QByteArray red = foreground(255, 0, 0) + u16s({0x0031}) + rect(0, 0, 40, 40);
    struct Case {
        const char *what;
        QByteArray opcodes;
    };
    const Case cases[] = {
        {"a bitmap of 30000 by 30000 pixels",
         u16s({0x0098, 0x8000 | 0x3FFF}) + rect(0, 0, 30000, 30000) + pixMapFields(0, 8, 1) + u32(0)
             + u16s({0, 0, 0, 0, 0, 0}) + rect(0, 0, 1, 1) + rect(0, 0, 1, 1) + u16s({0})},
        {"a colour table of 65536 entries", u16s({0x0098, 0x8000 | 8}) + rect(0, 0, 8, 8)
                                                + pixMapFields(0, 8, 1) + u32(0)
                                                + u16s({0, 0xFFFF})},
        {"rows narrower than their pixels",
         u16s({0x0098, 0x8000 | 2}) + rect(0, 0, 8, 8) + pixMapFields(0, 8, 1) + u32(0)
             + u16s({0, 0, 0, 0, 0, 0}) + rect(0, 0, 8, 8) + rect(0, 0, 8, 8) + u16s({0})},
        {"a bitmap cut short", packedBitmap(0, 0, rect(0, 0, 40, 40)).left(90)},
        {"a QuickTime picture longer than the file", u16s({0x8200}) + u32(0x7FFFFFFF)},
        {"a polygon longer than the file", u16s({0x0071, 0xFFFF}) + rect(0, 0, 40, 40)},
    };
    for (const Case &each : cases) {
        bool cutShort = true;
        const QImage image = PictPlayer::render(picture(red + each.opcodes), {40, 40}, &cutShort);
        ASSERT_FALSE(image.isNull()) << each.what;
        EXPECT_EQ(at(image, 20, 20), 0xFF0000u) << each.what;
        EXPECT_FALSE(cutShort) << each.what;
    }
}

} // namespace
} // namespace calvenne::render
