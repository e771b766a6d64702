#include "TextAtomDecoder.h"

#include "LittleEndian.h"
#include "RecordTypes.h"

namespace calvenne::ppt {

std::optional<QString> decodeTextAtom(QByteArrayView stream, const PptRecord &record)
{
    const QByteArrayView body = stream.sliced(record.bodyBegin, record.bodySize());
    if (record.type == rt::kTextBytesAtom)
        return QString::fromLatin1(body);
    if (record.type != rt::kTextCharsAtom)
        return std::nullopt;
    // Decoded unit by unit: the body has no alignment guarantee, and a lone
    // surrogate must survive as it is, as the object model would give it.
    const qsizetype units = body.size() / 2;
    QString text(units, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < units; ++i)
        out[i] = QChar(bytes::readU16(body, 2 * i));
    return text;
}

QString decodeZeroTerminated(QByteArrayView data)
{
    QString text;
    for (qsizetype at = 0; at + 1 < data.size(); at += 2) {
        const quint16 unit = bytes::readU16(data, at);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

deck::TextType textTypeOf(quint32 stored)
{
    return stored < quint32(deck::kTextTypes) ? deck::TextType(stored) : deck::TextType::Other;
}

} // namespace calvenne::ppt
