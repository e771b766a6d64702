#include "PersistDirectoryParser.h"

#include "LittleEndian.h"
#include "PptRecord.h"
#include "RecordTypes.h"

#include <QSet>

#include <vector>

namespace calvenne::ppt {

namespace {

constexpr qsizetype kUserEditMinSize = 28;
constexpr qsizetype kUserEditWithEncryptionSize = 32;

struct UserEdit {
    quint32 offsetLastEdit = 0;
    quint32 offsetPersistDirectory = 0;
    quint32 documentPersistId = 0;
    quint32 encryptSessionPersistId = 0;
};

std::optional<UserEdit> readUserEdit(QByteArrayView stream, quint32 offset)
{
    const auto record = readRecordAt(stream, qsizetype(offset), stream.size());
    if (!record || record->type != rt::kUserEditAtom || record->bodySize() < kUserEditMinSize)
        return std::nullopt;
    const qsizetype body = record->bodyBegin;
    UserEdit edit;
    edit.offsetLastEdit = bytes::readU32(stream, body + 8);
    edit.offsetPersistDirectory = bytes::readU32(stream, body + 12);
    edit.documentPersistId = bytes::readU32(stream, body + 16);
    if (record->bodySize() >= kUserEditWithEncryptionSize)
        edit.encryptSessionPersistId = bytes::readU32(stream, body + 28);
    return edit;
}

} // namespace

std::optional<PersistDirectory> PersistDirectoryParser::parseChain(QByteArrayView stream,
                                                                   quint32 newestEditOffset)
{
    const auto newest = readUserEdit(stream, newestEditOffset);
    if (!newest)
        return std::nullopt;

    PersistDirectory directory;
    directory.documentPersistId = newest->documentPersistId;
    directory.encrypted = newest->encryptSessionPersistId != 0;

    QSet<quint32> visited;
    std::optional<UserEdit> edit = newest;
    quint32 offset = newestEditOffset;
    bool complete = false;
    for (int count = 0; edit && count < kMaxEdits; ++count) {
        visited.insert(offset);
        addEntries(stream, edit->offsetPersistDirectory, directory);
        // An offset of 0 ends the chain: the first edit of a file has none.
        offset = edit->offsetLastEdit;
        if (offset == 0) {
            complete = true;
            break;
        }
        if (visited.contains(offset))
            break;
        edit = readUserEdit(stream, offset);
    }
    if (!complete)
        addUnchainedEdits(stream, visited, directory);
    return directory;
}

void PersistDirectoryParser::addUnchainedEdits(QByteArrayView stream, const QSet<quint32> &visited,
                                               PersistDirectory &directory)
{
    // A broken link (a cycle, an offset to nowhere) would lose every older
    // edit, and with them most slides. Edits are appended to the stream, so
    // the ones the chain missed are taken by position, newest first.
    std::vector<quint32> offsets;
    forEachRecord(stream, 0, stream.size(), [&](const PptRecord &record) {
        if (record.type == rt::kUserEditAtom && !visited.contains(quint32(record.headerOffset)))
            offsets.push_back(quint32(record.headerOffset));
        return offsets.size() < size_t(kMaxEdits);
    });
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it) {
        if (const auto edit = readUserEdit(stream, *it))
            addEntries(stream, edit->offsetPersistDirectory, directory);
    }
}

void PersistDirectoryParser::addEntries(QByteArrayView stream, quint32 directoryOffset,
                                        PersistDirectory &directory)
{
    // Edits of a real file each have their own directory; a crafted file
    // could point thousands of edits at one large directory.
    if (directory.readDirectories.contains(directoryOffset))
        return;
    directory.readDirectories.insert(directoryOffset);
    const auto record = readRecordAt(stream, qsizetype(directoryOffset), stream.size());
    if (!record || record->type != rt::kPersistDirectoryAtom)
        return;
    qsizetype at = record->bodyBegin;
    while (record->bodyEnd - at >= 4) {
        const quint32 entry = bytes::readU32(stream, at);
        const quint32 firstId = entry & 0xFFFFF;
        const quint32 count = entry >> 20;
        at += 4;
        for (quint32 i = 0; i < count && record->bodyEnd - at >= 4; ++i, at += 4) {
            // Newer edits were added first: an id already present stays.
            if (!directory.offsets.contains(firstId + i))
                directory.offsets.insert(firstId + i, bytes::readU32(stream, at));
        }
    }
}

std::optional<quint32> PersistDirectoryParser::findLastEdit(QByteArrayView stream)
{
    std::optional<quint32> last;
    forEachRecord(stream, 0, stream.size(), [&](const PptRecord &record) {
        if (record.type == rt::kUserEditAtom)
            last = quint32(record.headerOffset);
        return true;
    });
    return last;
}

} // namespace calvenne::ppt
