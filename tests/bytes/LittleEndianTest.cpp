#include "LittleEndian.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <limits>

using namespace calvenne::bytes;

namespace {

constexpr qsizetype kHuge = std::numeric_limits<qsizetype>::max();
constexpr qsizetype kMost = std::numeric_limits<qsizetype>::min();

// Seven bytes, so that every width has a last whole read and a first cut one.
const QByteArray kBytes("\x01\x02\x83\x84\xF5\xF6\x07", 7);

struct ReadCase {
    qsizetype at;
    quint8 u8;
    quint16 u16;
    qint16 i16;
    quint32 u32;
    qint32 i32;
};

// Each row: the values of every width at one offset; a field that runs
// past the end, or starts before the beginning, is 0.
const ReadCase kReads[] = {
    {0, 0x01, 0x0201, 0x0201, 0x84830201, qint32(0x84830201)},
    {2, 0x83, 0x8483, qint16(0x8483), 0xF6F58483, qint32(0xF6F58483)},
    {3, 0x84, 0xF584, qint16(0xF584), 0x07F6F584, 0x07F6F584},
    {4, 0xF5, 0xF6F5, qint16(0xF6F5), 0, 0},
    {5, 0xF6, 0x07F6, 0x07F6, 0, 0},
    {6, 0x07, 0, 0, 0, 0},
    {7, 0, 0, 0, 0, 0},
    {-1, 0, 0, 0, 0, 0},
    {kHuge, 0, 0, 0, 0, 0},
    {kHuge - 1, 0, 0, 0, 0, 0},
    {kMost, 0, 0, 0, 0, 0},
};

} // namespace

TEST(LittleEndianTest, ReadsEachWidthAndNothingOutsideTheBytes)
{
    for (const ReadCase &c : kReads) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(readU8(kBytes, c.at), c.u8);
        EXPECT_EQ(readU16(kBytes, c.at), c.u16);
        EXPECT_EQ(readI16(kBytes, c.at), c.i16);
        EXPECT_EQ(readU32(kBytes, c.at), c.u32);
        EXPECT_EQ(readI32(kBytes, c.at), c.i32);
    }
}

TEST(LittleEndianTest, ReadsOnlyTheViewNotTheBytesAroundIt)
{
    // A record's body cut from a stream: the stream's bytes after it are
    // not the record's.
    const QByteArrayView body = QByteArrayView(kBytes).sliced(1, 3);
    EXPECT_EQ(readU16(body, 0), 0x8302);
    EXPECT_EQ(readU16(body, 2), 0);
    EXPECT_EQ(readU32(body, 0), 0u);
    EXPECT_EQ(readU32(QByteArrayView(), 0), 0u);
}

TEST(LittleEndianTest, SlicesLieWhollyInsideOrAreEmpty)
{
    struct SliceCase {
        qsizetype at, count;
        QByteArray slice; // empty: none
        QByteArray from;  // sliceFrom(at)
    };
    const SliceCase cases[] = {
        {0, 7, kBytes, kBytes},
        {2, 3, "\x83\x84\xF5", "\x83\x84\xF5\xF6\x07"},
        {6, 1, "\x07", "\x07"},
        {7, 0, {}, {}},
        {6, 2, {}, "\x07"},
        {0, 8, {}, kBytes},
        {8, 0, {}, {}},
        {-1, 1, {}, {}},
        {1, -1, {}, "\x02\x83\x84\xF5\xF6\x07"},
        {2, kHuge, {}, "\x83\x84\xF5\xF6\x07"},
        {kHuge, kHuge, {}, {}},
    };
    for (const SliceCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at << ", " << c.count);
        EXPECT_EQ(slice(kBytes, c.at, c.count).toByteArray(), c.slice);
        EXPECT_EQ(sliceFrom(kBytes, c.at).toByteArray(), c.from);
    }
}
