#include "FileNameBytes.h"

#include <QFile>

namespace calvenne::frontend {

namespace {

constexpr char16_t kEscapedByteBase = 0xDC00;

// How many bytes the UTF-8 sequence led by `lead` takes; 0 for a byte that
// leads none.
int sequenceLength(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool isEscapedByte(QChar unit)
{
    return unit.unicode() >= kEscapedByteBase + 0x80 && unit.unicode() <= kEscapedByteBase + 0xFF;
}

} // namespace

QString decodeFileName(const QByteArray &bytes)
{
    const QString whole = QFile::decodeName(bytes);
    if (QFile::encodeName(whole) == bytes)
        return whole;
    // A sequence is kept only when Qt decodes it and encodes it back to the
    // same bytes, so what is kept is exactly what Qt would have read.
    QString decoded;
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = sequenceLength(uchar(bytes[i]));
        if (length > 0 && i + length <= bytes.size()) {
            const QByteArray sequence = bytes.mid(i, length);
            const QString character = QFile::decodeName(sequence);
            if (QFile::encodeName(character) == sequence) {
                decoded += character;
                i += length;
                continue;
            }
        }
        decoded += QChar(char16_t(kEscapedByteBase + uchar(bytes[i])));
        ++i;
    }
    return decoded;
}

bool holdsUndecodableBytes(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A low surrogate after a high one is half of a valid pair.
        if (isEscapedByte(text[i]) && !(i > 0 && text[i - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

} // namespace calvenne::frontend
