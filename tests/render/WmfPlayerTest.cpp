#include "WmfPlayer.h"

#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

namespace calvenne::render {
namespace {

QByteArray words(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 value : values) {
        char word[2];
        qToLittleEndian(quint16(value), word);
        bytes.append(word, 2);
    }
    return bytes;
}

QByteArray record(quint16 function, const QByteArray &parameters)
{
    QByteArray padded = parameters;
    if (padded.size() % 2)
        padded += '\0';
    const quint32 size = quint32(3 + padded.size() / 2);
    return words({qint32(size & 0xFFFF), qint32(size >> 16), function}) + padded;
}

// A Windows metafile of the given records, with a placeable header giving
// its box in units of `unitsPerInch` when that is set.
QByteArray metafile(const QList<QByteArray> &records, std::optional<QRect> box = std::nullopt,
                    int unitsPerInch = 1440)
{
    QByteArray wmf;
    if (box) {
        wmf += words({qint32(0xCDD7), qint32(0x9AC6), 0, box->left(), box->top(), box->right() + 1,
                      box->bottom() + 1, unitsPerInch, 0, 0, 0});
    }
    wmf += words({1, 9, 0x300, 0, 0, 0, 0, 0, 0});
    for (const QByteArray &each : records)
        wmf += each;
    wmf += record(0, {});
    return wmf;
}

QByteArray window(int x, int y, int width, int height)
{
    return record(0x020B, words({y, x})) + record(0x020C, words({height, width}));
}
QByteArray redBrush()
{
    return record(0x02FC, words({0, 0x00FF, 0x0000, 0}));
}
QByteArray nullPen()
{
    return record(0x02FA, words({5, 0, 0, 0, 0}));
}
QByteArray select(int index)
{
    return record(0x012D, words({index}));
}
QByteArray rectangle(int left, int top, int right, int bottom)
{
    return record(0x041B, words({bottom, right, top, left}));
}

QRgb at(const QImage &image, double x, double y)
{
    return image.pixel(int(x * (image.width() - 1)), int(y * (image.height() - 1)));
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qAlpha(pixel) > 200;
}
bool isClear(QRgb pixel)
{
    return qAlpha(pixel) == 0;
}

// Without a placeable header the picture covers the first window set;
// moving the window later moves the drawing, as spreadsheets draw their
// cells.
TEST(WmfPlayerTest, CoversTheFirstWindowAndFollowsItsMoves)
{
    const QImage image = WmfPlayer::render(metafile({
        window(1000, 2000, 200, 100), redBrush(), nullPen(), select(0), select(1),
        rectangle(1000, 2000, 1100, 2050),              // top left quarter
        record(0x020B, words({2000 - 50, 1000 - 100})), // window moved up and left
        rectangle(1000, 2000, 1100, 2050),              // now the bottom right quarter
    }));
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(double(image.width()) / image.height(), 2.0, 0.01);
    EXPECT_TRUE(isRed(at(image, 0.25, 0.25)));
    EXPECT_TRUE(isRed(at(image, 0.75, 0.75)));
    EXPECT_TRUE(isClear(at(image, 0.75, 0.25)));
    EXPECT_TRUE(isClear(at(image, 0.25, 0.75)));
}

// A placeable header sizes the picture by its box and units per inch; a
// viewport scaled down shrinks what follows towards the frame's origin.
TEST(WmfPlayerTest, SizesByThePlaceableBoxAndScalesTheViewport)
{
    const QImage image =
        WmfPlayer::render(metafile({redBrush(), nullPen(), select(0), select(1),
                                    record(0x0412, words({2, 1, 2, 1})), // viewport extent halved
                                    rectangle(0, 0, 1440, 1440)},
                                   QRect(0, 0, 1440, 1440)));
    EXPECT_EQ(image.size(), QSize(192, 192));
    EXPECT_TRUE(isRed(at(image, 0.25, 0.25)));
    EXPECT_TRUE(isClear(at(image, 0.75, 0.75)));
}

// Every object a record creates takes a place in the table, those drawing
// does not use too, so that later selections find the right one.
TEST(WmfPlayerTest, RegionsAndPalettesTakeTheirPlaceInTheObjectTable)
{
    const QImage image = WmfPlayer::render(metafile({
        window(0, 0, 100, 100),
        record(0x06FF, QByteArray(22, '\0')), // a region: object 0
        redBrush(),                           // object 1
        nullPen(),                            // object 2
        select(1),
        select(2),
        rectangle(0, 0, 100, 100),
    }));
    EXPECT_TRUE(isRed(at(image, 0.5, 0.5)));
}

// Damaged metafiles give no picture, or what their sound records draw;
// nothing reads beyond them.
// A bitmap of two pixels, left and right, as a DIB of 24-bit colours.
QByteArray twoPixels(QRgb left, QRgb right)
{
    QByteArray dib = words({40, 0, 2, 0, 1, 0, 1, 24}) + QByteArray(24, '\0');
    for (const QRgb pixel : {left, right})
        dib += char(qBlue(pixel)) + QByteArray(1, char(qGreen(pixel))) + char(qRed(pixel));
    return dib + QByteArray(2, '\0');
}

QByteArray stretchBitmap(quint32 rasterOperation, const QByteArray &dib)
{
    return record(0x0B41, words({qint32(rasterOperation & 0xFFFF), qint32(rasterOperation >> 16), 1,
                                 2, 0, 0, 1, 2, 0, 0})
                              + dib);
}

// A mask and then its picture, in the two ways metafiles combine them: the
// picture shows on the left, and the right stays as it was.
TEST(WmfPlayerTest, MaskThenPictureShowsThePictureAlone)
{
    constexpr quint32 kOr = 0x00EE0086, kAnd = 0x008800C6, kXor = 0x00660046;
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), red = qRgb(255, 0, 0);
    struct Case {
        const char *name;
        QByteArray mask, picture;
    } cases[] = {
        {"OrThenAnd", stretchBitmap(kOr, twoPixels(white, black)),
         stretchBitmap(kAnd, twoPixels(red, white))},
        {"AndThenXor", stretchBitmap(kAnd, twoPixels(black, white)),
         stretchBitmap(kXor, twoPixels(red, black))},
    };
    for (const Case &c : cases) {
        const QImage image = WmfPlayer::render(metafile({window(0, 0, 2, 1), c.mask, c.picture}));
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_TRUE(isRed(at(image, 0.1, 0.5))) << c.name;
        EXPECT_TRUE(isClear(at(image, 0.9, 0.5))) << c.name;
    }
}

// Onto a painter (a PDF page's) the frame covers the target, and nothing
// shows beyond it: a clip the metafile resets goes back to the target, not
// to the whole page. Saves the metafile leaves are taken back.
TEST(WmfPlayerTest, PaintsOntoAPainterWithinTheTargetAndLeavesItAsItWas)
{
    const QByteArray wmf =
        metafile({window(0, 0, 100, 100), redBrush(), nullPen(), select(0), select(1),
                  record(0x001E, {}),                    // saved, never restored
                  record(0x0416, words({50, 50, 0, 0})), // clipped to the top left quarter
                  record(0x012C, words({0})),            // the clip reset
                  rectangle(-100, -100, 200, 200)});     // beyond the frame all round
    QImage page(300, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.translate(10, 20);
    const QTransform before = painter.transform();
    ASSERT_TRUE(WmfPlayer::paint({painter, QRectF(90, 80, 100, 50)}, wmf));
    EXPECT_EQ(painter.transform(), before);
    EXPECT_FALSE(painter.hasClipping());
    painter.end();
    for (const QPoint inside : {QPoint(101, 101), QPoint(150, 125), QPoint(198, 148)})
        EXPECT_TRUE(isRed(page.pixel(inside))) << inside.x() << ',' << inside.y();
    for (const QPoint outside :
         {QPoint(95, 125), QPoint(205, 125), QPoint(150, 95), QPoint(150, 155)})
        EXPECT_EQ(page.pixel(outside), qRgb(255, 255, 255)) << outside.x() << ',' << outside.y();
    EXPECT_FALSE(WmfPlayer::paint({painter, QRectF(0, 0, 10, 10)}, QByteArray("no metafile")));
}

TEST(WmfPlayerTest, StopsAtDamage)
{
    EXPECT_TRUE(WmfPlayer::render(QByteArray("not a metafile at all")).isNull());
    const QList<QByteArray> sound = {
        window(0, 0, 100, 100),   redBrush(), nullPen(), select(0), select(1),
        rectangle(0, 0, 100, 100)};
    struct Case {
        const char *name;
        QByteArray tail;
    } cases[] = {
        {"RecordSizeZero", words({0, 0, 0x041B})},
        {"RecordLongerThanTheFile", words({0x7FFF, 0x7FFF, 0x041B, 1, 2})},
        {"PolygonCountBeyondTheRecord", record(0x0324, words({0x7FFF, 1, 1}))},
        {"PolyPolygonCountsBeyondTheRecord", record(0x0538, words({0x7FFF, 0x7FFF}))},
        {"TextLongerThanTheRecord", record(0x0A32, words({10, 10, 0x7FFF, 0}))},
        {"BitmapHeaderCutShort",
         record(0x0F43, words({0x20, 0xCC, 0, 1, 1, 0, 0, 1, 1, 0, 0, 40}))},
        {"SelectBeyondTheTable", select(0x7FFF)},
        {"RestoreWithoutSave", record(0x0127, words({-30}))},
    };
    for (const Case &c : cases) {
        QByteArray wmf = metafile(sound);
        wmf.chop(6); // the end record
        const QImage image = WmfPlayer::render(wmf + c.tail);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_TRUE(isRed(at(image, 0.5, 0.5))) << c.name;
    }
}

} // namespace
} // namespace calvenne::render
