#include "OfficeArtProperties.h"

namespace calvenne::ppt {

namespace {
constexpr qsizetype kEntrySize = 6;
constexpr quint16 kIdMask = 0x3FFF;
constexpr quint16 kComplexFlag = 0x8000;
} // namespace

std::optional<OfficeArtProperty> findOfficeArtProperty(QByteArrayView stream,
                                                       const PptRecord &fopt, quint16 id)
{
    const qsizetype count = fopt.instance;
    if (fopt.bodySize() < count * kEntrySize)
        return std::nullopt;
    // Complex data follows the table in the order of the complex entries.
    qsizetype complexAt = fopt.bodyBegin + count * kEntrySize;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = fopt.bodyBegin + i * kEntrySize;
        const quint16 opid = readU16(stream, at);
        const quint32 value = readU32(stream, at + 2);
        const bool complex = opid & kComplexFlag;
        QByteArrayView data;
        if (complex) {
            const qsizetype available = fopt.bodyEnd - complexAt;
            const qsizetype size = std::min<qsizetype>(available, value);
            data = stream.sliced(complexAt, size);
            complexAt += size;
        }
        if ((opid & kIdMask) == id)
            return OfficeArtProperty{value, data};
    }
    return std::nullopt;
}

} // namespace calvenne::ppt
