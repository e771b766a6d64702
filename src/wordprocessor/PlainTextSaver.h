#pragma once

#include "DocumentTree.h"

#include <QByteArray>
#include <QString>

namespace calvenne::wordprocessor {

// Plain text (format 2): the body text only, each paragraph and each manual
// line break ending in CR LF, in the locale's encoding.
class PlainTextSaver {
public:
    static QByteArray render(const DocumentTree &tree, const QString &fileName);
};

} // namespace calvenne::wordprocessor
