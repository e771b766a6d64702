// Metafiles whose records are cheap to store and dear to play stop once
// the picture's time is spent. The fixtures (bench/hostile/
// make_picture_attacks.py --fixtures) each repeat a costly record and end
// with a green square in the bottom right corner, which must not be drawn.
#include "EmfPlayer.h"
#include "WmfPlayer.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace calvenne::render {
namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(CALVENNE_FIXTURES_DIR "/hostile/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isGreen(QRgb pixel)
{
    return qGreen(pixel) > 200 && qRed(pixel) < 60 && qAlpha(pixel) > 200;
}

QImage play(const char *name, bool *cutShort)
{
    const QByteArray bytes = fixture(QLatin1String(name));
    return QByteArray(name).endsWith(".emf") ? EmfPlayer::render(bytes, {960, 720}, cutShort)
                                             : WmfPlayer::render(bytes, {960, 720}, cutShort);
}

// Where the fixtures' square stands, drawn alone.
TEST(MetafileBudgetTest, TheFixturesLastSquareIsDrawnWhereLookedFor)
{
    for (const char *name : {"green-square.emf", "green-square.wmf"}) {
        bool cutShort = true;
        const QImage image = play(name, &cutShort);
        ASSERT_EQ(image.size(), QSize(960, 720)) << name;
        EXPECT_FALSE(cutShort) << name;
        EXPECT_TRUE(isGreen(image.pixel(912, 684))) << name;
    }
}

TEST(MetafileBudgetTest, StopsPlayingOnceThePicturesTimeIsSpent)
{
    const char *const names[] = {
        "emf-polygons.emf",      // self-crossing polygons of a thousand points
        "emf-wide-pen.emf",      // a pen a million units wide
        "emf-stretch-blits.emf", // bitmaps of a few bytes that decode to 36 megapixels
        "wmf-polygons.wmf",      "wmf-wide-pen.wmf", "wmf-stretch-blits.wmf",
    };
    for (const char *name : names) {
        bool cutShort = false;
        const QImage image = play(name, &cutShort);
        ASSERT_EQ(image.size(), QSize(960, 720)) << name;
        EXPECT_TRUE(cutShort) << name;
        EXPECT_FALSE(isGreen(image.pixel(912, 684))) << name;
    }
}

} // namespace
} // namespace calvenne::render
