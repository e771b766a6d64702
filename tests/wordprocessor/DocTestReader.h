#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace calvenne::wordprocessor {

// Reads back what the tests check in a Word 97-2003 file, written from
// [MS-DOC] independently of the saver: the streams of the compound file, the
// FIB, the text through the piece table, the font table, and the properties
// (sprm operation -> operand) of the character run and of the paragraph at a
// character position, found through the bin tables and formatted disk pages.
class DocTestReader {
public:
    using Sprms = QHash<std::uint16_t, QByteArray>;

    // Empty when `file` is not a compound file with a WordDocument stream.
    static std::optional<DocTestReader> open(const QByteArray &file);
    // The same for the file at `path`; empty also when it cannot be read.
    static std::optional<DocTestReader> openFile(const QString &path);

    QByteArray classId; // the root entry's, as stored
    QByteArray wordDocument;
    QByteArray table; // the 1Table stream
    QString title;    // from the SummaryInformation stream, read by libgsf
    bool hasStream(const char *name) const { return m_names.contains(QString::fromLatin1(name)); }

    std::uint32_t fibU16(int offset) const { return u16(wordDocument, offset); }
    std::uint32_t fibU32(int offset) const { return u32(wordDocument, offset); }
    // The offset and length of FibRgFcLcb97 pair `index`.
    std::pair<std::uint32_t, std::uint32_t> pair(int index) const;
    std::int32_t ccpText() const { return static_cast<std::int32_t>(fibU32(0x4C)); }
    std::int32_t ccpHdd() const { return static_cast<std::int32_t>(fibU32(0x54)); }

    QString text() const; // every character the piece table covers
    QStringList fontNames() const;
    Sprms characterProperties(int cp) const;
    Sprms paragraphProperties(int cp) const; // without the style index

    static std::uint32_t u16(const QByteArray &data, int offset);
    static std::uint32_t u32(const QByteArray &data, int offset);

private:
    std::uint32_t fcOf(int cp) const;
    QByteArray propertiesAt(int pairIndex, std::uint32_t fc, bool paragraph) const;
    static Sprms decode(const QByteArray &grpprl);

    QStringList m_names;
};

} // namespace calvenne::wordprocessor
