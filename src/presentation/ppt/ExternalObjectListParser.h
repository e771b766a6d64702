#pragma once

#include "DeckModel.h"
#include "PptRecord.h"

#include <QHash>

namespace calvenne::ppt {

// What kind of shape shows each external object (OLE object, chart, movie,
// sound) of a DocumentContainer's ExObjList, by its exObjId; a shape names
// its object through an ExObjRefAtom.
class ExternalObjectListParser {
public:
    static QHash<quint32, deck::ShapeModel::Kind> parse(QByteArrayView stream,
                                                        const PptRecord &document);
};

} // namespace calvenne::ppt
