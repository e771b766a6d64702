#pragma once

#include <QByteArrayView>
#include <QtEndian>

namespace calvenne::bytes {

// Fields of the binary formats we read (presentations, metafiles, bitmaps,
// sounds) are little-endian, and their offsets and lengths come from the
// file itself, so a crafted file can point anywhere. Every read here is
// checked against the bytes given: a field that does not lie wholly inside
// them reads as 0 (a slice as empty), whatever the offset, negative or huge.
// A reader can so take a record's fields first and judge them after, and
// its own checks say why a field matters, not whether it may be read.

// Whether `count` bytes from `at` lie inside `data`.
constexpr bool holds(QByteArrayView data, qsizetype at, qsizetype count)
{
    return at >= 0 && count >= 0 && at <= data.size() && count <= data.size() - at;
}

template <typename T>
T readLittleEndian(QByteArrayView data, qsizetype at)
{
    return holds(data, at, qsizetype(sizeof(T))) ? qFromLittleEndian<T>(data.data() + at) : T(0);
}

inline quint8 readU8(QByteArrayView data, qsizetype at)
{
    return readLittleEndian<quint8>(data, at);
}

inline quint16 readU16(QByteArrayView data, qsizetype at)
{
    return readLittleEndian<quint16>(data, at);
}

inline qint16 readI16(QByteArrayView data, qsizetype at)
{
    return readLittleEndian<qint16>(data, at);
}

inline quint32 readU32(QByteArrayView data, qsizetype at)
{
    return readLittleEndian<quint32>(data, at);
}

inline qint32 readI32(QByteArrayView data, qsizetype at)
{
    return readLittleEndian<qint32>(data, at);
}

// The `count` bytes from `at`; empty unless all of them lie inside `data`.
inline QByteArrayView slice(QByteArrayView data, qsizetype at, qsizetype count)
{
    return holds(data, at, count) ? data.sliced(at, count) : QByteArrayView();
}

// The bytes from `at` to the end; empty when `at` lies outside `data`.
inline QByteArrayView sliceFrom(QByteArrayView data, qsizetype at)
{
    return holds(data, at, 0) ? data.sliced(at) : QByteArrayView();
}

} // namespace calvenne::bytes
