#include "OfficeArtProperties.h"

#include "LittleEndian.h"
#include "RecordTypes.h"

namespace calvenne::ppt {

namespace {
constexpr qsizetype kEntrySize = 6;
constexpr quint16 kIdMask = 0x3FFF;
constexpr quint16 kComplexFlag = 0x8000;
} // namespace

namespace {

// Calls visit(id, property) for each entry of an OfficeArtFOPT, until visit
// returns false. Nothing when the table is cut short.
template <typename Visit>
void forEachProperty(QByteArrayView stream, const PptRecord &fopt, Visit &&visit)
{
    const qsizetype count = fopt.instance;
    if (fopt.bodySize() < count * kEntrySize)
        return;
    // Complex data follows the table in the order of the complex entries.
    qsizetype complexAt = fopt.bodyBegin + count * kEntrySize;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = fopt.bodyBegin + i * kEntrySize;
        const quint16 opid = bytes::readU16(stream, at);
        const quint32 value = bytes::readU32(stream, at + 2);
        const bool complex = opid & kComplexFlag;
        QByteArrayView data;
        if (complex) {
            const qsizetype available = fopt.bodyEnd - complexAt;
            const qsizetype size = std::min<qsizetype>(available, value);
            data = stream.sliced(complexAt, size);
            complexAt += size;
        }
        if (!visit(quint16(opid & kIdMask), OfficeArtProperty{value, data}))
            return;
    }
}

} // namespace

std::optional<OfficeArtProperty> findOfficeArtProperty(QByteArrayView stream, const PptRecord &fopt,
                                                       quint16 id)
{
    std::optional<OfficeArtProperty> found;
    forEachProperty(stream, fopt, [&](quint16 propertyId, const OfficeArtProperty &property) {
        if (propertyId != id)
            return true;
        found = property;
        return false;
    });
    return found;
}

OfficeArtPropertyMap overlayOfficeArtProperties(OfficeArtPropertyMap base,
                                                const OfficeArtPropertyMap &over)
{
    for (auto it = over.cbegin(); it != over.cend(); ++it) {
        auto under = base.find(it.key());
        // Boolean property sets end a property group.
        const bool booleans = (it.key() & 0x3F) == 0x3F;
        if (under != base.end() && booleans) {
            const quint32 set = it->value >> 16;
            const quint32 mask = set | (set << 16);
            under->value = (it->value & mask) | (under->value & ~mask);
        } else {
            base.insert(it.key(), it.value());
        }
    }
    return base;
}

OfficeArtPropertyMap collectOfficeArtProperties(QByteArrayView stream,
                                                const PptRecord &shapeContainer)
{
    OfficeArtPropertyMap properties;
    forEachChild(stream, shapeContainer, [&](const PptRecord &record) {
        if (record.type == rt::kFOPT || record.type == rt::kSecondaryFOPT
            || record.type == rt::kTertiaryFOPT) {
            forEachProperty(stream, record, [&](quint16 id, const OfficeArtProperty &property) {
                properties.insert(id, property);
                return true;
            });
        }
        return true;
    });
    return properties;
}

} // namespace calvenne::ppt
