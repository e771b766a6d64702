#include "PictureCache.h"
#include "DeckBuilder.h"
#include "PictureFormat.h"
#include "UniformPng.h"

#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace calvenne::render {
namespace {

QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The smallest enhanced metafile: a header whose frame is an inch square,
// and the end.
QByteArray emptyMetafile()
{
    QByteArray emf(88 + 20, '\0');
    const auto put = [&](int at, quint32 value) { qToLittleEndian(value, emf.data() + at); };
    put(0, 1), put(4, 88);                                    // header record
    put(24 + 8, 2540), put(24 + 12, 2540);                    // frame, in 0.01 mm
    put(40, 0x464D4520);                                      // signature
    put(72, 1000), put(76, 1000), put(80, 254), put(84, 254); // reference device
    put(88, 14), put(92, 20);                                 // end of file
    return emf;
}

struct DecodedSize {
    const char *what;
    deck::PictureData picture;
    QSize drawn;
    QSize decoded;
};

TEST(PictureCacheTest, DecodesAtTheSizeDrawnWhereThatSavesWork)
{
    const DecodedSize cases[] = {
        {"own size when the size drawn is not known",
         {deck::PictureData::Format::Png, png({400, 300})},
         {},
         {400, 300}},
        {"a bitmap drawn at a quarter",
         {deck::PictureData::Format::Png, png({400, 300})},
         {100, 75},
         {100, 75}},
        {"a bitmap drawn not much smaller stays whole",
         {deck::PictureData::Format::Png, png({400, 300})},
         {300, 200},
         {400, 300}},
        {"a bitmap is never made larger",
         {deck::PictureData::Format::Png, png({40, 30})},
         {400, 300},
         {40, 30}},
        {"a metafile at the size drawn",
         {deck::PictureData::Format::Emf, emptyMetafile()},
         {50, 120},
         {50, 120}},
        {"a metafile at most 2048 a side",
         {deck::PictureData::Format::Emf, emptyMetafile()},
         {8000, 4000},
         {2048, 1024}},
    };
    for (const DecodedSize &each : cases) {
        deck::DeckModel deck;
        deck.pictures.push_back(each.picture);
        PictureCache pictures;
        EXPECT_EQ(pictures.image(deck, 0, each.drawn).size(), each.decoded) << each.what;
    }
}

// Qt reads TIFF through its image formats plugin, which the deck's own
// reader has to be able to find.
TEST(PictureCacheTest, DrawsTiffPictures)
{
    QImage halves(8, 4, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 4; ++y) {
        for (int x = 4; x < 8; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    }
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(halves.save(&buffer, "TIFF")) << "the Qt image formats plugin is missing";

    deck::DeckModel deck;
    deck.pictures.push_back(deck::pictureOfFile(tiff));
    ASSERT_EQ(deck.pictures[0].format, deck::PictureData::Format::Tiff);
    PictureCache cache;
    const QImage image = cache.image(deck, 0);
    ASSERT_EQ(image.size(), QSize(8, 4));
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(6, 2) & 0xFFFFFF, 0x0000FFu);
}

TEST(PictureCacheTest, KeepsEachSizeItDecoded)
{
    deck::DeckModel deck;
    deck.pictures.push_back({deck::PictureData::Format::Png, png({400, 300})});
    PictureCache pictures;
    const qint64 quarter = pictures.image(deck, 0, {100, 75}).cacheKey();
    const qint64 whole = pictures.image(deck, 0).cacheKey();
    EXPECT_NE(quarter, whole);
    EXPECT_EQ(pictures.image(deck, 0, {100, 75}).cacheKey(), quarter);
    EXPECT_EQ(pictures.image(deck, 0, {300, 200}).cacheKey(), whole);
    EXPECT_TRUE(pictures.image(deck, 1).isNull());

    // A deck done with is forgotten, even if the next comes at its address.
    pictures.clear();
    EXPECT_NE(pictures.image(deck, 0).cacheKey(), whole);
}

// Slides drawn side by side ask for the same picture at once: it is drawn
// once, the others wait for it, and a drawing that fails lets them go.
TEST(PictureCacheTest, DrawsOnceForThreadsAskingAtOnce)
{
    deck::DeckModel deck;
    PictureCache pictures;
    std::atomic<int> draws = 0;
    const auto slowDrawing = [&] {
        ++draws;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    };
    std::vector<qint64> got(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < got.size(); ++i) {
        threads.emplace_back(
            [&, i] { got[i] = pictures.drawing(deck, "page", slowDrawing).cacheKey(); });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), got[0]), 4);

    const auto failing = [&]() -> QImage {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        throw std::runtime_error("no memory");
    };
    std::atomic<int> failures = 0;
    threads.clear();
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([&] {
            try {
                pictures.drawing(deck, "broken", failing);
            } catch (const std::runtime_error &) {
                ++failures;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures, 2);
}

// Pictures of 200 x 200 pixels kept as 32-bit: 160,000 bytes each.
deck::DeckModel deckOfPictures(int count)
{
    deck::DeckModel deck;
    for (int i = 0; i < count; ++i)
        deck.pictures.push_back({deck::PictureData::Format::Png, png({200, 200})});
    return deck;
}

TEST(PictureCacheTest, KeepsWhatFitsItsBudgetDroppingWhatWentLongestUnused)
{
    // Room for three pictures, or two while a third is being decoded.
    const deck::DeckModel deck = deckOfPictures(4);
    PictureCache pictures(3 * 200 * 200 * 4 + 1000);
    std::vector<qint64> keys;
    for (int i = 0; i < 3; ++i)
        keys.push_back(pictures.image(deck, i == 2 ? 0 : i).cacheKey());
    ASSERT_EQ(keys[2], keys[0]);
    keys[2] = pictures.image(deck, 2).cacheKey();
    // Decoding a fourth drops picture 1, unused the longest; 0 and 2 stay,
    // and 1 is decoded again when asked for.
    pictures.image(deck, 3);
    EXPECT_EQ(pictures.image(deck, 2).cacheKey(), keys[2]);
    EXPECT_EQ(pictures.image(deck, 0).cacheKey(), keys[0]);
    EXPECT_NE(pictures.image(deck, 1).cacheKey(), keys[1]);

    // One larger than the whole budget is drawn all the same, and not kept.
    PictureCache small(1000);
    const QImage alone = small.image(deck, 0);
    EXPECT_EQ(alone.size(), QSize(200, 200));
    EXPECT_NE(small.image(deck, 0).cacheKey(), alone.cacheKey());
}

// Qt refuses to decode pictures beyond an allocation limit of its own (128
// MB in Qt 6.4, 256 MB later), counted in the bytes it decodes to: a 16-bit
// picture takes 8 a pixel. One within the deck's bound must be drawn.
TEST(PictureCacheTest, DrawsAPictureWithinTheDecksBoundWhateverQtsOwnLimit)
{
    const int side = 5800;
    static_assert(qint64(5800) * 5800 <= deck::DeckLimits::kMaxPicturePixels);
    static_assert(qint64(5800) * 5800 * 8 > qint64(256) << 20);
    deck::DeckModel deck;
    deck.pictures.push_back({deck::PictureData::Format::Png,
                             test::uniformPng(side, side, 16, 6, QByteArray(8, '\x7f'))});
    PictureCache pictures;
    EXPECT_EQ(pictures.image(deck, 0).size(), QSize(side, side));
}

// What Qt prints while a deck's pictures are drawn.
class MessageLog {
public:
    MessageLog() { s_lines.clear(), m_previous = qInstallMessageHandler(keep); }
    ~MessageLog() { qInstallMessageHandler(m_previous); }
    QString text() const { return s_lines.join(QLatin1Char('\n')); }

private:
    static void keep(QtMsgType, const QMessageLogContext &, const QString &line)
    {
        s_lines << line;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

QByteArray hostileFixture(const char *name)
{
    QFile file(QStringLiteral(CALVENNE_FIXTURES_DIR "/hostile/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PictureCacheTest, SaysWhatBecameOfAPictureNotDrawnWhole)
{
    // A PNG that claims 9000 x 9000 pixels (its pixels are never read).
    const QByteArray tooLarge = test::uniformPng(9000, 9000, 1, 0, {});
    const struct {
        deck::PictureData picture;
        bool drawn;
        const char *said;
    } cases[] = {
        {{deck::PictureData::Format::Png, tooLarge},
         false,
         "is left out: it has 9000 x 9000 pixels, more than the 40000000"},
        {{deck::PictureData::Format::Png, QByteArray("<svg/>")},
         false,
         "is left out: it cannot be read as png"},
        {{deck::PictureData::Format::Jpeg, png({4, 4})},
         false,
         "is left out: it cannot be read as jpeg"},
        {{deck::PictureData::Format::Unknown, QByteArray("%!PS")},
         false,
         "is left out: it is in a format we do not draw"},
        {{deck::PictureData::Format::Dib, QByteArray(8, 'x')},
         false,
         "is left out: it cannot be read as bmp"},
        {{deck::PictureData::Format::Pict, QByteArray(64, 'x')},
         false,
         "is left out: its drawing cannot be read"},
        {{deck::PictureData::Format::Emf, hostileFixture("emf-wide-pen.emf")},
         true,
         "is drawn in part: playing all its metafile would take longer"},
    };
    for (const auto &each : cases) {
        deck::DeckModel deck;
        deck.pictures.push_back(each.picture);
        PictureCache pictures;
        const MessageLog log;
        EXPECT_EQ(pictures.image(deck, 0).isNull(), !each.drawn) << each.said;
        pictures.image(deck, 0, {10, 10});
        const QString said = QStringLiteral("picture 1 of the deck ") + QLatin1String(each.said);
        EXPECT_TRUE(log.text().contains(said)) << qPrintable(log.text());
        EXPECT_EQ(log.text().count(QLatin1String("picture 1 of the deck")), 1)
            << "said once a deck";
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define CALVENNE_ADDRESS_SPACE_IS_CAPPABLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CALVENNE_ADDRESS_SPACE_IS_CAPPABLE 0
#endif
#endif
#ifndef CALVENNE_ADDRESS_SPACE_IS_CAPPABLE
#define CALVENNE_ADDRESS_SPACE_IS_CAPPABLE 1
#endif

// The address space the process has mapped, in bytes.
qint64 mappedBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(0).toLongLong() * 4096;
}

// Draws the deck's first picture with the address space capped `room`
// bytes above what the process holds; exits 3 if drawing it threw
// std::bad_alloc.
[[noreturn]] void drawWithRoom(const deck::DeckModel &deck, qint64 room)
{
    const rlim_t cap = rlim_t(mappedBytes() + room);
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
    try {
        PictureCache pictures;
        pictures.image(deck, 0);
    } catch (const std::bad_alloc &) {
        std::_Exit(3);
    }
    std::_Exit(0);
}

// A 6000 x 6000 grey picture decodes to 36 MB, then becomes 144 MB to draw.
// With the address space capped so that either step has no room, the slide
// must fail, not come out without its picture.
TEST(PictureCacheTest, APictureWithoutMemoryToDrawItFailsRatherThanGoingMissing)
{
    if (!CALVENNE_ADDRESS_SPACE_IS_CAPPABLE || mappedBytes() < 0)
        GTEST_SKIP() << "the address space cannot be capped here";
    deck::DeckModel deck;
    deck.pictures.push_back({deck::PictureData::Format::Png,
                             test::uniformPng(6000, 6000, 8, 0, QByteArray(1, '\x40'))});
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const qint64 room : {qint64(16) << 20, qint64(80) << 20})
        EXPECT_EXIT(drawWithRoom(deck, room), ::testing::ExitedWithCode(3), "")
            << (room >> 20) << " MB of room";
}

} // namespace
} // namespace calvenne::render
