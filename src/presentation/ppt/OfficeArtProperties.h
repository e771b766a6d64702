#pragma once

#include "PptRecord.h"

#include <QHash>

#include <optional>

namespace calvenne::ppt {

// One property of an OfficeArtFOPT record: its value and, for a complex
// property, the bytes it owns in the data that follows the property table.
struct OfficeArtProperty {
    quint32 value = 0;
    QByteArrayView complexData;
};

// Looks a property up by its id (the 14 low bits of the opid) in an
// OfficeArtFOPT; nothing when absent or when the table is cut short.
std::optional<OfficeArtProperty> findOfficeArtProperty(QByteArrayView stream, const PptRecord &fopt,
                                                       quint16 id);

// Every property of a shape: its primary, secondary and tertiary tables
// together, by id; a later table's entry wins.
using OfficeArtPropertyMap = QHash<quint16, OfficeArtProperty>;
OfficeArtPropertyMap collectOfficeArtProperties(QByteArrayView stream,
                                                const PptRecord &shapeContainer);

// `over` laid on `base`: its properties replace those of `base`, except
// that in the boolean property sets only the flags `over` sets replace
// those of `base` (each set keeps 16 flags in its low half and, in its high
// half, whether each flag is set at all).
OfficeArtPropertyMap overlayOfficeArtProperties(OfficeArtPropertyMap base,
                                                const OfficeArtPropertyMap &over);

} // namespace calvenne::ppt
