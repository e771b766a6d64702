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

// Properties whose complex data is an IMsoArray: a count, an allocated count
// and an element size, then the elements.
bool holdsArray(quint16 id)
{
    switch (id) {
    case 0x0145: // vertices
    case 0x0146: // segments
    case 0x0151: // connection sites
    case 0x0152: // their directions
    case 0x0155: // adjust handles
    case 0x0156: // guides
    case 0x0157: // text rectangles
    case 0x0197: // shade colours
    case 0x01CF: // dash style
    case 0x0383: // wrap polygon
        return true;
    default: return false;
    }
}

// The bytes a complex property owns. Some writers (older releases and other
// office suites) give an array's size without its 6-byte header; taken at
// its word, such an array loses its last elements and every later complex
// property starts 6 bytes early.
qsizetype complexSize(QByteArrayView stream, quint16 id, qsizetype at, quint32 stated,
                      qsizetype available)
{
    constexpr qsizetype kArrayHeader = 6;
    qsizetype size = std::min<qsizetype>(available, stated);
    if (holdsArray(id) && stated > 0 && available >= qsizetype(stated) + kArrayHeader) {
        const qsizetype count = bytes::readU16(stream, at);
        const quint16 element = bytes::readU16(stream, at + 4);
        const qsizetype elementSize = element == 0xFFF0 ? 4 : element;
        if (count * elementSize == qsizetype(stated))
            size += kArrayHeader;
    }
    return size;
}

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
        const quint16 id = opid & kIdMask;
        QByteArrayView data;
        if (opid & kComplexFlag) {
            const qsizetype size =
                complexSize(stream, id, complexAt, value, fopt.bodyEnd - complexAt);
            data = stream.sliced(complexAt, size);
            complexAt += size;
        }
        if (!visit(id, OfficeArtProperty{value, data}))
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
