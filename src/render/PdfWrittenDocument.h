#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

namespace calvenne::render {

// Throws AutomationError: a document as Qt's PDF writer made it that cannot
// be followed, so it cannot be finished (given its outline, photographs and
// font names).
[[noreturn]] void unreadablePdf(const char *what);

// The objects of a document written with one classic cross-reference table,
// found through its last trailer, as Qt's PDF writer leaves it. Throws
// AutomationError (unreadablePdf) on what it cannot follow. Keeps a
// reference to `bytes`.
class WrittenDocument {
public:
    explicit WrittenDocument(const QByteArray &bytes);

    const QByteArray &trailer() const { return m_trailer; }
    qint64 xrefOffset() const { return m_xref; }
    // The numbers of the objects in use, in order.
    QList<int> objects() const { return m_offsets.keys(); }

    // The text between "N 0 obj" and "endobj" (or "stream").
    QByteArray dictionary(int object) const;
    // A stream's bytes as stored, filtered or not; its length may be given
    // in place or by another object.
    QByteArray streamBytes(int object) const;
    // A stream's unfiltered data, as metadata streams are kept.
    QByteArray streamData(int object) const;

private:
    void readTable();
    qint64 offsetOf(int object) const;

    const QByteArray &m_bytes;
    qint64 m_xref = 0;
    QByteArray m_trailer;
    QMap<int, qint64> m_offsets;
};

} // namespace calvenne::render
