/*
 * Splits a byte stream into records with 16-byte headers and walks a container's body in order,
 * each child starting where the previous one's body ends. recordAt reads one header and checks
 * that it fits, and forEachChild and firstChild build on it. A child whose length runs past its
 * parent's end stops the walk quietly, so damage shortens a list rather than failing it.
 * isContainer names the types whose bodies are read as further records.
 */
#include "Ppt95Records.h"

#include "LittleEndian.h"
#include "Ppt95RecordTypes.h"

#include <algorithm>
#include <array>

namespace calvenne::ppt::ppt95 {

std::optional<Record> recordAt(QByteArrayView stream, qsizetype at, qsizetype end)
{
    if (at < 0 || end - at < kHeaderSize)
        return std::nullopt;
    const quint32 length = bytes::readU32(stream, at + 8);
    // Compared as 64-bit, so a length near 4 GiB cannot wrap; with at 0 and end 100 the body may
    // be at most 84 bytes.
    if (length > quint64(end - at - kHeaderSize))
        return std::nullopt;
    // The header's second word, the instance, is not kept.
    return Record{bytes::readU32(stream, at), bytes::readU32(stream, at + 12), at + kHeaderSize,
                  at + kHeaderSize + qsizetype(length)};
}

void forEachChild(QByteArrayView stream, const Record &parent,
                  const std::function<void(const Record &)> &visit)
{
    qsizetype at = parent.bodyBegin;
    while (const auto child = recordAt(stream, at, parent.bodyEnd)) {
        visit(*child);
        at = child->bodyEnd;
    }
}

std::optional<Record> firstChild(QByteArrayView stream, const Record &parent, quint32 type)
{
    std::optional<Record> found;
    forEachChild(stream, parent, [&](const Record &child) {
        // The walk goes on to the end after a match; only the first match is kept.
        if (!found && child.type == type)
            found = child;
    });
    return found;
}

bool isContainer(quint32 type)
{
    static constexpr std::array kContainers = {
        rt95::kRoot,        rt95::kDocument,    rt95::kList,      rt95::kSlide,
        rt95::kMaster,      rt95::kNotes,       rt95::kShapeList, rt95::kTextShape,
        rt95::kPlainShape,  rt95::kTextFrame,   rt95::kTextBlock, rt95::kTextProperties,
        rt95::kSchemeList,  rt95::kGroup,       rt95::kLineShape, rt95::kPictureFrame,
        rt95::kPictureLink, rt95::kPropertyList};
    return std::find(kContainers.begin(), kContainers.end(), type) != kContainers.end();
}

} // namespace calvenne::ppt::ppt95
