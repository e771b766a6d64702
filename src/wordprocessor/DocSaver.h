#pragma once

#include "DocumentTree.h"

#include <QByteArray>
#include <QString>

namespace calvenne::wordprocessor {

// The word processor's default format: a Word 97-2003 binary document
// ([MS-DOC]) in an OLE2 compound file, with the text as Unicode through a
// piece table, one section whose primary header and footer hold the
// document's header and footer, and the summary properties.
class DocSaver {
public:
    static QByteArray render(const DocumentTree &tree, const QString &fileName);
};

} // namespace calvenne::wordprocessor
