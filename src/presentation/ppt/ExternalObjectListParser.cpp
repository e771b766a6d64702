/*
 * Maps each external object's id to the kind of shape the deck model makes of it. It walks the
 * document's ExObjList: an OLE object atom gives the id at byte 8 of its body and the subtype at
 * byte 12; a media atom gives the id at byte 0 and always means Media. Other containers are
 * searched at most two levels below the list.
 */
#include "ExternalObjectListParser.h"

#include "LittleEndian.h"
#include "RecordTypes.h"

namespace calvenne::ppt {

namespace {

// ExOleObjAtom subtypes (the program that made the object).
constexpr quint32 kSubtypeGraph = 0x04;
constexpr quint32 kSubtypeSound = 0x08;
constexpr quint32 kSubtypeExcelChart = 0x0E;
constexpr quint32 kSubtypeMediaPlayer = 0x0F;

// The identifying atom lies one level down (ExOleObjAtom, ExMediaAtom of an
// audio object) or two (ExMediaAtom inside a movie's ExVideoContainer).
constexpr int kMaxDepth = 2;

deck::ShapeModel::Kind kindOfOleSubtype(quint32 subtype)
{
    switch (subtype) {
    case kSubtypeGraph:
    // Objects from the graphing and spreadsheet-chart programs become charts; any unlisted subtype
    // stays a plain OLE object.
    case kSubtypeExcelChart: return deck::ShapeModel::Kind::Chart;
    case kSubtypeSound:
    case kSubtypeMediaPlayer: return deck::ShapeModel::Kind::Media;
    default: return deck::ShapeModel::Kind::OleObject;
    }
}

void collect(QByteArrayView stream, const PptRecord &container, int depth,
             QHash<quint32, deck::ShapeModel::Kind> &kinds)
{
    forEachChild(stream, container, [&](const PptRecord &record) {
        // The size checks come before the reads at +8/+12 and at +0, so a short atom is passed
        // over rather than read past its end.
        if (record.type == rt::kExternalOleObjectAtom && record.bodySize() >= 16) {
            // QHash::insert replaces an existing key, so for a repeated id the atom found last
            // wins.
            kinds.insert(bytes::readU32(stream, record.bodyBegin + 8),
                         kindOfOleSubtype(bytes::readU32(stream, record.bodyBegin + 12)));
        } else if (record.type == rt::kExternalMediaAtom && record.bodySize() >= 4) {
            kinds.insert(bytes::readU32(stream, record.bodyBegin), deck::ShapeModel::Kind::Media);
        } else if (record.isContainer() && depth < kMaxDepth) {
            collect(stream, record, depth + 1, kinds);
        }
        return true;
    });
}

} // namespace

QHash<quint32, deck::ShapeModel::Kind> ExternalObjectListParser::parse(QByteArrayView stream,
                                                                       const PptRecord &document)
{
    QHash<quint32, deck::ShapeModel::Kind> kinds;
    if (const auto list = findChild(stream, document, rt::kExObjList))
        collect(stream, *list, 0, kinds);
    return kinds;
}

} // namespace calvenne::ppt
