#include "EmfPlayer.h"

#include <QtEndian>

#include <cstring>
#include <limits>

#include <gtest/gtest.h>

namespace calvenne::render {
namespace {

QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray i32s(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 value : values)
        bytes += u32(quint32(value));
    return bytes;
}

QByteArray f32s(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (float value : values) {
        quint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        bytes += u32(bits);
    }
    return bytes;
}

QByteArray record(quint32 type, const QByteArray &parameters)
{
    QByteArray padded = parameters;
    while (padded.size() % 4)
        padded += '\0';
    return u32(type) + u32(quint32(8 + padded.size())) + padded;
}

// An enhanced metafile whose frame is `inches` wide and high, on a
// reference device of 100 pixels to the inch, with the given records and
// an end.
QByteArray metafile(double inches, const QList<QByteArray> &records)
{
    const qint32 frame = qint32(inches * 2540);
    QByteArray header = i32s({0, 0, qint32(inches * 100), qint32(inches * 100)}) // bounds
                        + i32s({0, 0, frame, frame})                             // frame, 0.01 mm
                        + u32(0x464D4520) + u32(0x10000) + u32(0) + u32(0) + u32(0) + u32(0)
                        + u32(0) + u32(0)
                        + i32s({1000, 1000, 254, 254}); // device: 1000 pixels on 254 mm
    QByteArray emf = record(1, header);
    for (const QByteArray &each : records)
        emf += each;
    emf += record(14, i32s({0, 0, 0}));
    return emf;
}

QByteArray solidBrush(quint32 handle, quint32 bgr)
{
    return record(39, u32(handle) + u32(0) + u32(bgr) + u32(0));
}
QByteArray select(quint32 handle)
{
    return record(37, u32(handle));
}
QByteArray nullPen()
{
    return select(0x80000008);
}
QByteArray rectangle(qint32 l, qint32 t, qint32 r, qint32 b)
{
    return record(43, i32s({l, t, r, b}));
}

QRgb at(const QImage &image, double x, double y)
{
    return image.pixel(int(x * image.width()), int(y * image.height()));
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qAlpha(pixel) > 200;
}
bool isClear(QRgb pixel)
{
    return qAlpha(pixel) == 0;
}

// A rectangle drawn in device units lands on the picture where it stands
// in the frame.
TEST(EmfPlayerTest, DrawsWhereTheFrameSays)
{
    const QImage image = EmfPlayer::render(
        metafile(1, {solidBrush(1, 0x0000FF), select(1), nullPen(), rectangle(50, 0, 100, 50)}));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    EXPECT_TRUE(isRed(at(image, 0.75, 0.25)));
    EXPECT_TRUE(isClear(at(image, 0.25, 0.25)));
    EXPECT_TRUE(isClear(at(image, 0.75, 0.75)));
}

// Asked for a size (the one it is drawn at), the picture has it and the
// drawing still covers the frame.
TEST(EmfPlayerTest, PlaysAtTheSizeAsked)
{
    const QImage image = EmfPlayer::render(
        metafile(1, {solidBrush(1, 0x0000FF), select(1), nullPen(), rectangle(50, 0, 100, 50)}),
        QSize(300, 150));
    EXPECT_EQ(image.size(), QSize(300, 150));
    EXPECT_TRUE(isRed(at(image, 0.75, 0.25)));
    EXPECT_TRUE(isClear(at(image, 0.25, 0.25)));
}

// Logical units reach the device through the window and viewport and,
// before them, the world transform.
TEST(EmfPlayerTest, MapsLogicalUnitsThroughWindowViewportAndWorld)
{
    const QList<QByteArray> mapped = {
        record(17, u32(8)),           // anisotropic
        record(9, i32s({10, 10})),    // window extent
        record(11, i32s({100, 100})), // viewport extent
        solidBrush(1, 0x0000FF),      select(1), nullPen(),
    };
    const QImage window = EmfPlayer::render(metafile(1, mapped + QList{rectangle(0, 5, 5, 10)}));
    EXPECT_TRUE(isRed(at(window, 0.25, 0.75)));
    EXPECT_TRUE(isClear(at(window, 0.75, 0.75)));

    // A world transform moving everything right by half the window.
    const QImage world = EmfPlayer::render(
        metafile(1, mapped + QList{record(35, f32s({1, 0, 0, 1, 5, 0})), rectangle(0, 5, 5, 10)}));
    EXPECT_TRUE(isClear(at(world, 0.25, 0.75)));
    EXPECT_TRUE(isRed(at(world, 0.75, 0.75)));
}

TEST(EmfPlayerTest, FillsPathsAndKeepsToTheClip)
{
    const QImage image =
        EmfPlayer::render(metafile(1, {solidBrush(1, 0x0000FF), select(1), nullPen(),
                                       record(30, i32s({0, 0, 100, 50})), // clip to the top half
                                       record(59, {}),                    // begin path
                                       record(86, i32s({0, 0, 0, 0}) + u32(3)
                                                      + QByteArray::fromHex("00000000"
                                                                            "6400"
                                                                            "0000"
                                                                            "6400"
                                                                            "6400")),
                                       record(60, {}), // end path
                                       record(62, i32s({0, 0, 100, 100}))}));
    // The triangle (0,0) (100,0) (100,100), clipped to y < 50.
    EXPECT_TRUE(isRed(at(image, 0.9, 0.1)));
    EXPECT_TRUE(isClear(at(image, 0.1, 0.9)));
    EXPECT_TRUE(isClear(at(image, 0.9, 0.9)));
}

TEST(EmfPlayerTest, WritesTextAtItsReferencePoint)
{
    QByteArray text;
    for (QChar c : QStringLiteral("HHHH"))
        text += char(c.unicode()), text += '\0';
    const QByteArray font = u32(1) + i32s({-30, 0, 0, 0, 700}) + QByteArray(8, '\0')
                            + QByteArray("A\0r\0i\0a\0l\0", 10) + QByteArray(54, '\0');
    constexpr quint32 kTextAt = 76; // where the characters start in the record
    const QByteArray extTextOut = i32s({0, 0, 0, 0}) + u32(1) + f32s({1, 1}) + i32s({10, 80})
                                  + u32(4) + u32(kTextAt) + u32(0) + i32s({0, 0, 0, 0}) + u32(0)
                                  + text;
    const QImage image = EmfPlayer::render(
        metafile(1, {record(24, u32(0x0000FF)), record(22, u32(24)), // red, baseline
                     record(18, u32(1)),                             // transparent background
                     record(82, font), select(1), record(84, extTextOut)}));
    int ink = 0, above = 0, below = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isRed(image.pixel(x, y)))
                continue;
            ++ink;
            const double row = double(y) / image.height();
            above += row < 0.5;
            below += row > 0.82;
        }
    }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(above, 0); // capitals of 30 units stand on the baseline at 80
    EXPECT_EQ(below, 0);
}

TEST(EmfPlayerTest, DrawsBitmaps)
{
    // A 2 x 1 bitmap, 24 bits, bottom row first: blue, then red.
    const QByteArray info = i32s({40, 2, 1})
                            + QByteArray::fromHex("0100"
                                                  "1800")
                            + u32(0) + u32(8) + i32s({0, 0, 0, 0});
    const QByteArray pixels = QByteArray::fromHex("ff0000"
                                                  "0000ff"
                                                  "0000");
    const quint32 infoAt = 80, pixelsAt = infoAt + quint32(info.size());
    const QByteArray stretch = i32s({0, 0, 100, 100}) + i32s({0, 0, 0, 0, 2, 1}) + u32(infoAt)
                               + u32(quint32(info.size())) + u32(pixelsAt)
                               + u32(quint32(pixels.size())) + u32(0) + u32(0x00CC0020)
                               + i32s({100, 100}) + info + pixels;
    const QImage image = EmfPlayer::render(metafile(1, {record(81, stretch)}));
    EXPECT_GT(qBlue(at(image, 0.25, 0.5)), 200);
    EXPECT_LT(qRed(at(image, 0.25, 0.5)), 60);
    EXPECT_TRUE(isRed(at(image, 0.75, 0.5)));
}

// Damaged metafiles give no picture, or what their sound records draw;
// nothing reads beyond them.
TEST(EmfPlayerTest, StopsAtDamage)
{
    EXPECT_TRUE(EmfPlayer::render(QByteArray("not a metafile")).isNull());
    const QByteArray sound =
        metafile(1, {solidBrush(1, 0x0000FF), select(1), nullPen(), rectangle(0, 0, 100, 100)});
    EXPECT_TRUE(EmfPlayer::render(sound.first(60)).isNull());
    struct Case {
        const char *name;
        QByteArray tail;
    } cases[] = {
        {"RecordSizeZero", u32(43) + u32(0)},
        {"RecordLongerThanTheFile", u32(43) + u32(4096) + i32s({0, 0, 1, 1})},
        {"PolygonCountBeyondTheRecord", record(86, i32s({0, 0, 1, 1}) + u32(0x7FFFFFFF))},
        {"TextBeyondTheRecord", record(84, QByteArray(36, '\0') + u32(1000) + u32(9999))},
        {"HugeBitmap", record(81, i32s({0, 0, 1, 1}) + i32s({0, 0, 0, 0, 1, 1}) + u32(80) + u32(40)
                                      + u32(120) + u32(0) + u32(0) + u32(0x00CC0020) + i32s({1, 1})
                                      + i32s({40, 1 << 30, 1 << 30}) + QByteArray(28, '\0'))},
        {"BitmapOfMostNegativeWidth",
         record(81, i32s({0, 0, 1, 1}) + i32s({0, 0, 0, 0, 1, 1}) + u32(80) + u32(40) + u32(120)
                        + u32(0) + u32(0) + u32(0x00CC0020) + i32s({1, 1})
                        + i32s({40, std::numeric_limits<qint32>::min(), 1})
                        + QByteArray(28, '\0'))},
        {"HandleBeyondTheTable", solidBrush(0xFFFFFFF0, 0) + select(0xFFFFFFF0)},
        {"RestoreWithoutSave", record(34, i32s({-5}))},
    };
    for (const Case &c : cases) {
        const QImage image = EmfPlayer::render(sound.chopped(20) + c.tail);
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_TRUE(isRed(at(image, 0.5, 0.5))) << c.name;
    }
}

// EMF+ records, each its type, flags, size and data, in a comment record.
QByteArray plusRecord(quint16 type, quint16 flags, const QByteArray &data)
{
    QByteArray head(4, '\0');
    qToLittleEndian(type, head.data());
    qToLittleEndian(flags, head.data() + 2);
    return head + u32(quint32(12 + data.size())) + u32(quint32(data.size())) + data;
}
QByteArray plusComment(const QList<QByteArray> &records)
{
    QByteArray data = u32(0x2B464D45);
    for (const QByteArray &each : records)
        data += each;
    return record(70, u32(quint32(data.size())) + data);
}
// The EMF+ header: `dual` when the metafile's own records draw the same;
// 100 dots to the inch, as the test metafiles' device has.
QByteArray plusHeader(bool dual)
{
    return plusRecord(0x4001, dual ? 1 : 0, u32(0xDBC01002) + u32(1) + u32(100) + u32(100));
}
QByteArray solidPlusBrush(quint8 id, quint32 argb)
{
    return plusRecord(0x4008, quint16(0x0100 | id), u32(0xDBC01002) + u32(0) + u32(argb));
}
// Rectangles filled with brush object `brush`, or with the colour `argb`.
QByteArray fillPlusRect(quint32 brushOrColour, bool colour, float x, float y, float w, float h)
{
    return plusRecord(0x400A, colour ? 0x8000 : 0,
                      u32(brushOrColour) + u32(1) + f32s({x, y, w, h}));
}
const QByteArray kGetDc = plusRecord(0x4004, 0, {});

bool isBlue(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qAlpha(pixel) > 200;
}
bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > 100 && qRed(pixel) < 60 && qBlue(pixel) < 60 && qAlpha(pixel) > 200;
}

// A metafile drawn by EMF+ records alone (a spreadsheet's preview) is
// drawn from them, and its own records only where EMF+ hands drawing back;
// one that carries its drawing both ways is drawn once, from its own.
TEST(EmfPlayerTest, DrawsEmfPlusRecordsWhereTheyAreTheOnlyDrawing)
{
    const QByteArray greenLeftHalf =
        solidBrush(1, 0x00FF00) + select(1) + nullPen() + rectangle(0, 0, 50, 100);
    const QImage plusOnly = EmfPlayer::render(
        metafile(1, {plusComment({plusHeader(false), solidPlusBrush(3, 0xFFFF0000),
                                  fillPlusRect(3, false, 50, 0, 50, 50),
                                  fillPlusRect(0xFF0000FF, true, 50, 50, 50, 50)}),
                     greenLeftHalf}));
    EXPECT_TRUE(isRed(at(plusOnly, 0.75, 0.25)));
    EXPECT_TRUE(isBlue(at(plusOnly, 0.75, 0.75)));
    EXPECT_TRUE(isClear(at(plusOnly, 0.25, 0.5)));

    const QImage handedBack =
        EmfPlayer::render(metafile(1, {plusComment({plusHeader(false), kGetDc}), greenLeftHalf}));
    EXPECT_TRUE(isGreen(at(handedBack, 0.25, 0.5)));

    const QImage dual = EmfPlayer::render(metafile(
        1, {plusComment({plusHeader(true), fillPlusRect(0xFF0000FF, true, 50, 0, 50, 100)}),
            greenLeftHalf}));
    EXPECT_TRUE(isGreen(at(dual, 0.25, 0.5)));
    EXPECT_TRUE(isClear(at(dual, 0.75, 0.5)));
}

// EMF+ coordinates reach the device through the world transform and the
// page's unit and scale; saving and restoring brings both back.
TEST(EmfPlayerTest, MapsEmfPlusThroughWorldAndPage)
{
    const QByteArray inches = plusRecord(0x4030, 4, f32s({1})); // page unit: inch
    const QByteArray halfway = plusRecord(0x402D, 0, f32s({0.5f, 0.5f}));
    const QImage image = EmfPlayer::render(
        metafile(1, {plusComment({plusHeader(false), plusRecord(0x4025, 0, u32(7)), inches, halfway,
                                  fillPlusRect(0xFFFF0000, true, 0, 0, 0.5f, 0.5f),
                                  plusRecord(0x4026, 0, u32(7)),
                                  fillPlusRect(0xFF0000FF, true, 0, 0, 50, 50)})}));
    EXPECT_TRUE(isRed(at(image, 0.75, 0.75)));
    EXPECT_TRUE(isBlue(at(image, 0.25, 0.25)));
    EXPECT_TRUE(isClear(at(image, 0.75, 0.25)));
}

// Paths, clips and bitmaps from EMF+ objects.
TEST(EmfPlayerTest, FillsEmfPlusPathsClippedAndDrawsItsBitmaps)
{
    // A path: the square of the picture's top half, as four float points.
    const QByteArray path =
        plusRecord(0x4008, 0x0300 | 1,
                   u32(0xDBC01002) + u32(4) + u32(0) + f32s({0, 0, 100, 0, 100, 50, 0, 50})
                       + QByteArray::fromHex("00010181"));
    // A 2 x 1 bitmap of 32-bit pixels: red, then blue.
    const QByteArray bitmap =
        plusRecord(0x4008, 0x0500 | 2,
                   u32(0xDBC01002) + u32(1) + i32s({2, 1, 8}) + u32(0x00022009) + u32(0)
                       + u32(0xFFFF0000) + u32(0xFF0000FF));
    const QByteArray clipLeft = plusRecord(0x4032, 0, f32s({0, 0, 50, 100})); // replace
    const QByteArray fillPath = plusRecord(0x4014, 0x8000 | 1, u32(0xFF00C000));
    const QByteArray drawBitmap =
        plusRecord(0x401A, 2, u32(0) + u32(2) + f32s({0, 0, 2, 1}) + f32s({0, 50, 100, 50}));
    const QImage image = EmfPlayer::render(
        metafile(1, {plusComment({plusHeader(false), path, bitmap, clipLeft, fillPath,
                                  plusRecord(0x4031, 0, {}), drawBitmap})}));
    EXPECT_TRUE(isGreen(at(image, 0.25, 0.25)));
    EXPECT_TRUE(isClear(at(image, 0.75, 0.25)));
    EXPECT_TRUE(isRed(at(image, 0.1, 0.75)));
    EXPECT_TRUE(isBlue(at(image, 0.9, 0.75)));
}

// Crafted EMF+ records end where their damage is.
TEST(EmfPlayerTest, StopsAtEmfPlusDamage)
{
    const QByteArray red = fillPlusRect(0xFFFF0000, true, 0, 0, 100, 100);
    struct Case {
        const char *name;
        QByteArray records;
    } cases[] = {
        {"RecordLongerThanTheComment", plusRecord(0x400A, 0x8000, {}).left(4) + u32(1 << 30)},
        {"RectangleCountBeyondTheRecord",
         plusRecord(0x400A, 0x8000, u32(0xFF00FF00) + u32(0x7FFFFFFF))},
        {"PathOfManyPointsInFewBytes",
         plusRecord(0x4008, 0x0300, u32(0xDBC01002) + u32(0x7FFFFFFF) + u32(0))},
        {"BitmapOfHugeSides", plusRecord(0x4008, 0x0500,
                                         u32(0xDBC01002) + u32(1) + i32s({1 << 30, 1 << 30, 1 << 2})
                                             + u32(0x00022009) + u32(0))},
        {"ObjectContinuedForever", plusRecord(0x4008, 0x8100, u32(0x7FFFFFFF) + u32(0))
                                       + plusRecord(0x4008, 0x8100, u32(0x7FFFFFFF) + u32(0))},
        {"RegionNestedDeep",
         plusRecord(0x4008, 0x0400, u32(0xDBC01002) + u32(1000) + QByteArray(4000, '\0'))},
        {"RestoreWithoutSave", plusRecord(0x4026, 0, u32(99))},
    };
    for (const Case &c : cases) {
        const QImage image =
            EmfPlayer::render(metafile(1, {plusComment({plusHeader(false), red, c.records})}));
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_TRUE(isRed(at(image, 0.5, 0.5))) << c.name;
    }
}

} // namespace
} // namespace calvenne::render
