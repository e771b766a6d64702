#pragma once

#include <QByteArrayView>

#include <functional>
#include <optional>

namespace calvenne::ppt::ppt95 {

// PowerPoint 95 keeps its document stream in records with a 16-byte header
// of four 32-bit words: type, instance, body length and a reference, which
// names what a property or list entry is (a text block's characters, its
// formatting runs, a picture's number).
struct Record {
    quint32 type = 0;
    quint32 reference = 0;
    qsizetype bodyBegin = 0;
    qsizetype bodyEnd = 0;

    qsizetype bodySize() const { return bodyEnd - bodyBegin; }
};

constexpr qsizetype kHeaderSize = 16;

// The record at `at` when it fits before `end`.
std::optional<Record> recordAt(QByteArrayView stream, qsizetype at, qsizetype end);

// Visits the records that make up a container's body, up to the first one
// that does not fit.
void forEachChild(QByteArrayView stream, const Record &parent,
                  const std::function<void(const Record &)> &visit);

std::optional<Record> firstChild(QByteArrayView stream, const Record &parent, quint32 type);

// Whether a record's body is further records; the types listed are those
// the reader descends into.
bool isContainer(quint32 type);

} // namespace calvenne::ppt::ppt95
