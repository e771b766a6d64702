/*
 * Tests the record reader on hand-built bytes: how readRecordAt handles its bounds, how
 * forEachChild clips a child to its parent, and how forEachRecord stops at a partial header.
 */
#include "PptRecord.h"
#include "PptFixtureBuilder.h"

#include <gtest/gtest.h>

using namespace calvenne::ppt;
using namespace pptfixture;

TEST(PptRecordTest, BodyIsClippedToTheEnclosingRecord)
{
    // A child claiming 100 bytes inside a parent that holds 12.
    const QByteArray bytes = atom(0x1000, u16(0) + u16(0x2000) + u32(100) + u32(7), 0, 0xF);
    const auto parent = readRecordAt(bytes, 0, bytes.size());
    ASSERT_TRUE(parent);
    int children = 0;
    forEachChild(bytes, *parent, [&](const PptRecord &child) {
        ++children;
        EXPECT_EQ(child.declaredLength, 100u);
        EXPECT_EQ(child.bodySize(), 4);
        EXPECT_FALSE(child.isComplete());
        return true;
    });
    EXPECT_EQ(children, 1);
}

TEST(PptRecordTest, LoopStepsOverEachRecordAndStopsAtAPartialHeader)
{
    // The bodies are 0, 3 and 0 bytes long. The trailing 7 bytes are fewer than an 8-byte header,
    // so no fourth record is produced.
    const QByteArray bytes = atom(1, {}) + atom(2, "abc") + atom(3, {}) + QByteArray(7, 'x');
    QList<quint16> types;
    forEachRecord(bytes, 0, bytes.size(), [&](const PptRecord &record) {
        types.append(record.type);
        return true;
    });
    EXPECT_EQ(types, (QList<quint16>{1, 2, 3}));
}

TEST(PptRecordTest, NoRecordOutsideTheData)
{
    const QByteArray bytes = atom(1, "abcd");
    EXPECT_FALSE(readRecordAt(bytes, -1, bytes.size()));
    EXPECT_FALSE(readRecordAt(bytes, 5, bytes.size()));
    // A limit past the data is the data's end.
    ASSERT_TRUE(readRecordAt(bytes, 0, 1000));
    // bodyEnd is clamped to the data's size, not to the limit of 1000.
    EXPECT_EQ(readRecordAt(bytes, 0, 1000)->bodyEnd, bytes.size());
}
