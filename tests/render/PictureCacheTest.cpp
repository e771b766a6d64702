#include "PictureCache.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace calvenne {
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
    put(0, 1), put(4, 88);                  // header record
    put(24 + 8, 2540), put(24 + 12, 2540);  // frame, in 0.01 mm
    put(40, 0x464D4520);                    // signature
    put(72, 1000), put(76, 1000), put(80, 254), put(84, 254);   // reference device
    put(88, 14), put(92, 20);               // end of file
    return emf;
}

struct DecodedSize {
    const char *what;
    PictureData picture;
    QSize drawn;
    QSize decoded;
};

TEST(PictureCacheTest, DecodesAtTheSizeDrawnWhereThatSavesWork)
{
    const DecodedSize cases[] = {
        {"own size when the size drawn is not known", {PictureData::Format::Png, png({400, 300})},
         {}, {400, 300}},
        {"a bitmap drawn at a quarter", {PictureData::Format::Png, png({400, 300})}, {100, 75},
         {100, 75}},
        {"a bitmap drawn not much smaller stays whole", {PictureData::Format::Png, png({400, 300})},
         {300, 200}, {400, 300}},
        {"a bitmap is never made larger", {PictureData::Format::Png, png({40, 30})}, {400, 300},
         {40, 30}},
        {"a metafile at the size drawn", {PictureData::Format::Emf, emptyMetafile()}, {50, 120},
         {50, 120}},
        {"a metafile at most 2048 a side", {PictureData::Format::Emf, emptyMetafile()},
         {8000, 4000}, {2048, 1024}},
    };
    for (const DecodedSize &each : cases) {
        DeckModel deck;
        deck.pictures.push_back(each.picture);
        PictureCache pictures;
        EXPECT_EQ(pictures.image(deck, 0, each.drawn).size(), each.decoded) << each.what;
    }
}

TEST(PictureCacheTest, KeepsEachSizeItDecoded)
{
    DeckModel deck;
    deck.pictures.push_back({PictureData::Format::Png, png({400, 300})});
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
    DeckModel deck;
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

} // namespace
} // namespace calvenne
