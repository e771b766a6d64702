#include "DibImage.h"

#include <QtEndian>

#include <limits>

#include <gtest/gtest.h>

namespace calvenne::render {
namespace {

// A 40-byte info header of a 24-bit bitmap of the given sides.
QByteArray infoHeader(qint32 width, qint32 height)
{
    QByteArray info(40, '\0');
    qToLittleEndian<quint32>(40, info.data());
    qToLittleEndian<qint32>(width, info.data() + 4);
    qToLittleEndian<qint32>(height, info.data() + 8);
    qToLittleEndian<quint16>(1, info.data() + 12);
    qToLittleEndian<quint16>(24, info.data() + 14);
    return info;
}

// The bound on a picture's pixels holds for every pair of sides a header can
// give, the signs (a bottom-up or top-down bitmap) included.
TEST(DibImageTest, RefusesSidesBeyondThePictureBound)
{
    constexpr qint32 kMin = std::numeric_limits<qint32>::min();
    constexpr qint32 kMax = std::numeric_limits<qint32>::max();
    const QByteArray pixels(64, '\0');
    const struct {
        qint32 width, height;
    } cases[] = {{kMin, 1}, {1, kMin}, {kMin, kMin}, {kMax, 1}, {1 << 16, -(1 << 16)}, {0, 1}};
    for (const auto &c : cases)
        EXPECT_TRUE(dibImage(infoHeader(c.width, c.height), pixels).isNull())
            << c.width << " x " << c.height;
    EXPECT_FALSE(dibImage(infoHeader(2, 1), pixels).isNull());
}

} // namespace
} // namespace calvenne::render
