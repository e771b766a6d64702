#pragma once

#include "DocumentTree.h"

#include <QByteArray>
#include <QString>

namespace calvenne::wordprocessor {

// Rich text (format 6): RTF 1.9 with a font table that names the Chinese
// faces in Unicode, a colour table, per-run fonts, paragraph alignment,
// spacing, shading and borders, and the header and footer with a PAGE field.
class RtfSaver {
public:
    static QByteArray render(const DocumentTree &tree, const QString &fileName);
};

} // namespace calvenne::wordprocessor
