/*
 * Decodes the 8-byte header of a .ppt record at a byte offset, and finds a container's first child
 * of a given type. The search walks the children with the iteration templates declared beside
 * PptRecord.
 */
#include "PptRecord.h"

#include "LittleEndian.h"

#include <algorithm>

namespace calvenne::ppt {

std::optional<PptRecord> readRecordAt(QByteArrayView data, qsizetype at, qsizetype limit)
{
    // A limit past the data is cut to its size, so neither the header nor the clipped body reaches
    // beyond the bytes.
    limit = std::min(limit, data.size());
    if (at < 0 || limit - at < 8)
        return std::nullopt;
    PptRecord record;
    const quint16 verInst = bytes::readU16(data, at);
    record.version = verInst & 0x000F;
    record.instance = verInst >> 4;
    record.type = bytes::readU16(data, at + 2);
    record.declaredLength = bytes::readU32(data, at + 4);
    record.headerOffset = at;
    record.bodyBegin = at + 8;
    const qsizetype available = limit - record.bodyBegin;
    // The body is clipped to the limit. Example: at 0, limit 20 and a declared length of 100 give
    // a body from 8 to 20.
    record.bodyEnd = record.bodyBegin + std::min<qsizetype>(available, record.declaredLength);
    return record;
}

std::optional<PptRecord> findChild(QByteArrayView data, const PptRecord &parent, quint16 type,
                                   std::optional<quint16> instance)
{
    std::optional<PptRecord> found;
    forEachChild(data, parent, [&](const PptRecord &child) {
        if (child.type == type && (!instance || child.instance == *instance)) {
            found = child;
            // Returning false stops the walk at the first match.
            return false;
        }
        return true;
    });
    return found;
}

} // namespace calvenne::ppt
