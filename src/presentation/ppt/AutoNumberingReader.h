#pragma once

#include "PptRecord.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace calvenne::ppt {

// How the paragraphs that name one entry of a StyleTextProp9Atom are
// numbered: by `scheme` (as DrawingML names it, "arabicPeriod") from
// `start`, or, with an empty scheme, not at all.
struct AutoNumbering {
    QString scheme;
    int start = 1;
};

// The entries of a StyleTextProp9Atom's body, in order; an entry that says
// nothing of numbering is empty. Reading stops at an entry cut short.
std::vector<std::optional<AutoNumbering>> readAutoNumbering(QByteArrayView body);

// The StyleTextProp9Atom a shape's client data holds (PowerPoint 2000's
// additions, kept under the program tag "___PPT9"), if any.
std::optional<PptRecord> findStyleTextProp9(QByteArrayView stream, const PptRecord &clientData);

} // namespace calvenne::ppt
