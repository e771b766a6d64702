/*
 * Reads just enough of a PDF made by Qt's writer to edit it. The constructor finds the last
 * startxref, checks that it points at a classic xref table, reads that table into a map from
 * object to offset, and cuts out the trailer. dictionary, streamBytes and streamData then find
 * objects by those offsets. Whatever it cannot follow ends in unreadablePdf, which throws
 * AutomationError naming what was missing.
 */
#include "PdfWrittenDocument.h"

#include "AutomationError.h"

#include <QRegularExpression>

namespace calvenne::render {

void unreadablePdf(const char *what)
{
    throw automation::AutomationError(
        QStringLiteral("The PDF document cannot be finished: %1").arg(QLatin1String(what)));
}

WrittenDocument::WrittenDocument(const QByteArray &bytes) : m_bytes(bytes)
{
    // The last startxref belongs to the newest section, which is the one a reader follows.
    const qsizetype start = bytes.lastIndexOf("startxref");
    if (start < 0)
        unreadablePdf("no startxref");
    bool ok = false;
    // Takes the number on the line after the keyword; for example, "startxref\n12345\n%%EOF" gives
    // 12345.
    m_xref = bytes.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    // The offset must lie before startxref and land on the xref keyword, so a cross-reference
    // stream is refused here.
    if (!ok || m_xref <= 0 || m_xref >= start || !bytes.mid(m_xref).startsWith("xref"))
        unreadablePdf("no cross-reference table");
    // Only this one table is read; a /Prev in the trailer is not followed.
    readTable();
    const qsizetype trailer = bytes.indexOf("trailer", m_xref);
    if (trailer < 0 || trailer > start)
        unreadablePdf("no trailer");
    // The trailer text runs from after the keyword up to startxref.
    m_trailer = bytes.mid(trailer + 7, start - trailer - 7);
}

QByteArray WrittenDocument::dictionary(int object) const
{
    // Searches from the object's offset for the obj keyword. Adding 3 turns a miss (-1) into 2,
    // which the begin < 3 test catches.
    const qsizetype begin = m_bytes.indexOf("obj", offsetOf(object)) + 3;
    qsizetype end = m_bytes.indexOf("endobj", begin);
    // For a stream object the text is cut where the stream keyword begins, so the data are left
    // out.
    const qsizetype stream = m_bytes.indexOf("stream", begin);
    if (stream >= 0 && stream < end)
        end = stream;
    if (begin < 3 || end < 0)
        unreadablePdf("an object has no end");
    return m_bytes.mid(begin, end - begin).trimmed();
}

QByteArray WrittenDocument::streamBytes(int object) const
{
    const QByteArray head = dictionary(object);
    static const QRegularExpression lengthEntry(
        QStringLiteral("/Length\\s+(\\d+)(\\s+\\d+\\s+R)?"));
    const auto length = lengthEntry.match(QString::fromLatin1(head));
    if (!length.hasMatch())
        unreadablePdf("a stream has no length");
    bool ok = false;
    // An indirect length such as /Length 12 0 R is read as the body of object 12.
    const qint64 size = length.hasCaptured(2)
                            ? dictionary(length.captured(1).toInt()).toLongLong(&ok)
                            : length.captured(1).toLongLong(&ok);
    // The data start after the stream keyword and its end of line, either CR LF or LF.
    qsizetype data = m_bytes.indexOf("stream", offsetOf(object)) + 6;
    if (m_bytes.mid(data, 2) == "\r\n")
        data += 2;
    else if (m_bytes.mid(data, 1) == "\n")
        data += 1;
    // The length must fit in what follows the data start, so the slice stays within the document.
    if (!ok || size < 0 || data < 6 || size > m_bytes.size() - data)
        unreadablePdf("a stream's length is beyond the document");
    return m_bytes.mid(data, size);
}

QByteArray WrittenDocument::streamData(int object) const
{
    // Metadata are edited as text, so they must be stored unfiltered.
    if (dictionary(object).contains("/Filter"))
        unreadablePdf("the metadata are filtered");
    return streamBytes(object);
}

void WrittenDocument::readTable()
{
    // Skips the four letters of xref. Each subsection header, a first number and a count, is
    // matched within the next 40 bytes.
    qsizetype at = m_xref + 4;
    const QRegularExpression section(QStringLiteral("^\\s*(\\d+)\\s+(\\d+)\\s*\\r?\\n"));
    for (;;) {
        const auto head = section.match(QString::fromLatin1(m_bytes.mid(at, 40)));
        if (!head.hasMatch())
            break;
        at += head.capturedLength(0);
        const int first = head.captured(1).toInt();
        const int count = head.captured(2).toInt();
        // Entries are fixed at 20 bytes, and byte 17 is the type, n or f. Only in-use entries get
        // an offset.
        for (int i = 0; i < count; ++i, at += 20) {
            const QByteArray entry = m_bytes.mid(at, 20);
            if (entry.size() < 18)
                unreadablePdf("the cross-reference table ends early");
            if (entry.at(17) == 'n')
                m_offsets.insert(first + i, entry.left(10).toLongLong());
        }
    }
}

qint64 WrittenDocument::offsetOf(int object) const
{
    const auto found = m_offsets.constFind(object);
    // An offset of 0, or one at or past the end, cannot lead to an object.
    if (found == m_offsets.cend() || *found <= 0 || *found >= m_bytes.size())
        unreadablePdf("an object is not in the cross-reference table");
    return *found;
}

} // namespace calvenne::render
