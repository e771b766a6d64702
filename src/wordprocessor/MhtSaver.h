#pragma once

#include "DocumentTree.h"

#include <QByteArray>
#include <QString>

namespace calvenne::wordprocessor {

// Single-file web archive (format 9): the web page of format 8 as the root
// part of a MIME multipart/related message (RFC 2557).
class MhtSaver {
public:
    static QByteArray render(const DocumentTree &tree, const QString &fileName);
};

} // namespace calvenne::wordprocessor
