/*
 * Builds small streams of directory atoms and user edits by hand and checks how
 * PersistDirectoryParser::parseChain follows a chain of edits from the newest back to older ones.
 * Each edit gives the offset of the edit before it and of its own directory, so an id saved again
 * in a later edit resolves to the later offset. The tests also cover an edit that points to
 * itself, offsets that land on no edit, and a directory whose count claims more offsets than it
 * holds.
 */
#include "PersistDirectoryParser.h"
#include "PptFixtureBuilder.h"

#include <gtest/gtest.h>

using namespace calvenne::ppt;
using namespace pptfixture;

namespace {

QByteArray directoryAtom(quint32 firstId, const QList<quint32> &offsets)
{
    // The first word packs the entry count from bit 20 up and the first id below it; ids run on
    // from there, so directoryAtom(1, {10, 20}) maps id 1 to 10 and id 2 to 20.
    QByteArray body = u32(quint32(offsets.size()) << 20 | firstId);
    for (quint32 offset : offsets)
        body += u32(offset);
    return atom(0x1772, body);
}

QByteArray userEdit(quint32 lastEdit, quint32 directory, quint32 documentId = 1)
{
    // Of the seven words, the third is the previous edit's offset, the fourth the directory's and
    // the fifth the document's persist id, which parseChain reports as documentPersistId.
    return atom(0x0FF5, u32(256) + u32(0x03000000) + u32(lastEdit) + u32(directory)
                            + u32(documentId) + u32(9) + u32(1));
}

// Two edits: the first saves objects 1 and 2, the second saves 2 again.
struct TwoEdits {
    QByteArray stream;
    quint32 firstEdit = 0;
    quint32 secondEdit = 0;
};

// `filler` stands before the first record: bytes that are no record, or a
// record of its own as in a real stream, which the stream can be walked from.
TwoEdits twoEdits(bool secondPointsToItself, bool fillerIsARecord = false)
{
    TwoEdits edits;
    edits.stream = fillerIsARecord ? atom(0x03E8, QByteArray(56, 'x')) : QByteArray(64, 'x');
    // Offsets come from the running size, so they stay right whichever filler came first.
    const quint32 firstDirectory = quint32(edits.stream.size());
    edits.stream += directoryAtom(1, {10, 20});
    edits.firstEdit = quint32(edits.stream.size());
    edits.stream += userEdit(0, firstDirectory);
    const quint32 secondDirectory = quint32(edits.stream.size());
    edits.stream += directoryAtom(2, {30});
    edits.secondEdit = quint32(edits.stream.size());
    edits.stream +=
        userEdit(secondPointsToItself ? edits.secondEdit : edits.firstEdit, secondDirectory);
    return edits;
}

} // namespace

TEST(PersistDirectoryParserTest, NewerEditHidesOlderEntries)
{
    const TwoEdits edits = twoEdits(false);
    const auto directory = PersistDirectoryParser::parseChain(edits.stream, edits.secondEdit);
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->offsetOf(1), 10u);
    // Id 2 takes 30 from the newer directory rather than 20 from the older one.
    EXPECT_EQ(directory->offsetOf(2), 30u);
    EXPECT_EQ(directory->documentPersistId, 1u);
    EXPECT_FALSE(directory->encrypted);
}

TEST(PersistDirectoryParserTest, EditPointingToItselfStillFindsOlderEdits)
{
    const TwoEdits edits = twoEdits(true, true);
    const auto directory = PersistDirectoryParser::parseChain(edits.stream, edits.secondEdit);
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->offsetOf(1), 10u);
    EXPECT_EQ(directory->offsetOf(2), 30u);
}

TEST(PersistDirectoryParserTest, OffsetThatIsNoUserEditGivesNothing)
{
    const TwoEdits edits = twoEdits(false);
    // Offset 3 lands inside the filler and 0xFFFFFFF0 lies past the stream's end; neither is taken
    // as an edit.
    EXPECT_FALSE(PersistDirectoryParser::parseChain(edits.stream, 3));
    EXPECT_FALSE(PersistDirectoryParser::parseChain(edits.stream, 0xFFFFFFF0u));
    EXPECT_EQ(PersistDirectoryParser::findLastEdit(edits.stream), std::nullopt)
        << "the filler before the first record is not a record boundary";
}

TEST(PersistDirectoryParserTest, EntriesCutShortAreIgnored)
{
    // Claims 3 offsets, holds 1.
    const QByteArray stream = atom(0x1772, u32(3u << 20 | 5) + u32(40)) + userEdit(0, 0);
    // Offset 16 is where the user edit follows the directory atom; that edit's directory offset of
    // 0 points back at the atom.
    const auto directory = PersistDirectoryParser::parseChain(stream, 16);
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->offsetOf(5), 40u);
    EXPECT_FALSE(directory->offsetOf(6));
}
