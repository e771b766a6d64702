/*
 * Reads a document's title and author from a property set stream. It finds the first section and
 * scans that section's table of ids and offsets for the code page, title and author. It then
 * decodes each value either through that code page or as UTF-16LE. Anything unreadable yields an
 * empty string.
 */
#include "SummaryInformationParser.h"

#include "LittleEndian.h"

#include <QStringDecoder>

namespace calvenne::ppt {

namespace {

using bytes::readU16;
using bytes::readU32;

constexpr quint32 kCodePage = 1, kTitle = 2, kAuthor = 4;
constexpr quint32 kTypeI2 = 2, kTypeString = 30, kTypeUnicodeString = 31;
// Longer labels are cut: they only name the document.
constexpr quint32 kMostCharacters = 1024;

QByteArray encodingName(quint16 codePage)
{
    switch (codePage) {
    case 65001: return "UTF-8";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    // Any other code page is named "windows-" plus its number. If Qt knows no such name, the
    // decoder is invalid and the text is read as Latin-1.
    default: return "windows-" + QByteArray::number(codePage);
    }
}

QString eightBitText(QByteArrayView text, quint16 codePage)
{
    // The value ends at its first zero byte.
    text = text.first(qstrnlen(text.data(), size_t(text.size())));
    QStringDecoder decoder(encodingName(codePage).constData());
    return decoder.isValid() ? QString(decoder(text)) : QString::fromLatin1(text);
}

} // namespace

SummaryInformation parseSummaryInformation(QByteArrayView stream)
{
    // The header (28 bytes), then the first section's format id and offset.
    const qsizetype section = readU32(stream, 44);
    const QByteArrayView properties = bytes::sliceFrom(stream, section);
    const quint32 count = readU32(properties, 4);
    // Each table entry takes 8 bytes, so a count larger than the section could hold is refused.
    // This also bounds the loop.
    if (properties.size() < 8 || count > quint32(properties.size() / 8))
        return {};
    // Used until a code-page property of type I2 is found.
    quint16 codePage = 1252;
    qsizetype title = -1, author = -1;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 id = readU32(properties, 8 + 8 * i);
        // Offsets count from the start of the section.
        const qsizetype at = readU32(properties, 12 + 8 * i);
        if (id == kCodePage && readU32(properties, at) == kTypeI2)
            codePage = readU16(properties, at + 4);
        else if (id == kTitle)
            title = at;
        else if (id == kAuthor)
            author = at;
    }
    const auto text = [&](qsizetype at) {
        if (at < 0)
            return QString();
        const quint32 type = readU32(properties, at);
        // Capped at 1024. For 8-bit strings the length counts bytes; for Unicode strings it counts
        // UTF-16 units, hence 2 * length bytes below.
        const quint32 length = std::min(readU32(properties, at + 4), kMostCharacters);
        if (type == kTypeString)
            return eightBitText(bytes::slice(properties, at + 8, length), codePage);
        if (type != kTypeUnicodeString)
            return QString();
        const QByteArrayView units = bytes::slice(properties, at + 8, 2 * qsizetype(length));
        QString decoded = QStringDecoder(QStringConverter::Utf16LE)(units);
        // Cut at the first zero; when there is none, indexOf gives -1 and left keeps the whole
        // string.
        return decoded.left(decoded.indexOf(QChar(0)));
    };
    return {text(title).trimmed(), text(author).trimmed()};
}

} // namespace calvenne::ppt
