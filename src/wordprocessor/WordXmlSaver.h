#pragma once

#include "DocumentTree.h"

#include <QByteArray>
#include <QString>

namespace calvenne::wordprocessor {

// XML document (format 11): WordprocessingML 2003 (w:wordDocument) with the
// fonts, colours, sizes, bold, paragraph properties, borders, shading and the
// header and footer with a PAGE field.
class WordXmlSaver {
public:
    static QByteArray render(const DocumentTree &tree, const QString &fileName);
};

} // namespace calvenne::wordprocessor
