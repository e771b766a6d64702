#pragma once

#include <QByteArrayView>

#include <optional>

namespace calvenne::ppt {

// The 8-byte header every record of a .ppt stream starts with, and where the
// record's body lies. The body end is clipped to the enclosing record, so a
// record that claims more than its parent holds is read only as far as its
// parent goes and the parent's loop still ends where the parent ends.
struct PptRecord {
    quint16 version = 0;
    quint16 instance = 0;
    quint16 type = 0;
    quint32 declaredLength = 0;
    qsizetype headerOffset = 0;
    qsizetype bodyBegin = 0;
    qsizetype bodyEnd = 0;

    qsizetype bodySize() const { return bodyEnd - bodyBegin; }
    bool isContainer() const { return version == 0xF; }
    // True when the whole declared body lies inside the enclosing record.
    bool isComplete() const { return bodyEnd - bodyBegin == qsizetype(declaredLength); }
};

// Lengths in the document stream are master units, 576 to the inch; the
// model's are EMU.
constexpr double kEmuPerMasterUnit = 914400.0 / 576.0;

// A colour stored as its red, green and blue bytes in that order (and a
// fourth byte of flags): 0xRRGGBB.
inline quint32 rgbOfStoredColour(quint32 stored)
{
    return ((stored & 0xFF) << 16) | (stored & 0xFF00) | ((stored >> 16) & 0xFF);
}

// The record whose header starts at `at`, or nothing when its header does
// not fit before `limit`. `limit` is the end of the enclosing record (or of
// the stream); 0 <= at is required.
std::optional<PptRecord> readRecordAt(QByteArrayView data, qsizetype at, qsizetype limit);

// Calls `visit(record)` for every record in [begin, end) in order; stops
// early when `visit` returns false. Each step moves to the record's end,
// whatever `visit` did with it, so a misread record never puts the loop out
// of step, and every step moves at least 8 bytes, so the loop ends.
template <typename Visit>
void forEachRecord(QByteArrayView data, qsizetype begin, qsizetype end, Visit &&visit)
{
    qsizetype at = begin;
    while (auto record = readRecordAt(data, at, end)) {
        if (!visit(*record))
            return;
        at = record->bodyEnd;
    }
}

// Children of a container record.
template <typename Visit>
void forEachChild(QByteArrayView data, const PptRecord &parent, Visit &&visit)
{
    if (parent.isContainer())
        forEachRecord(data, parent.bodyBegin, parent.bodyEnd, std::forward<Visit>(visit));
}

// The first child of `parent` with the given type (and instance, when given).
std::optional<PptRecord> findChild(QByteArrayView data, const PptRecord &parent, quint16 type,
                                   std::optional<quint16> instance = std::nullopt);

} // namespace calvenne::ppt
