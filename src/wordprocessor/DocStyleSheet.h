#pragma once

#include "CharFormat.h"

#include <QByteArray>

namespace calvenne::wordprocessor {

// The style sheet (STSH) of a .doc: the Normal paragraph style, carrying the
// document's default font, and the Default Paragraph Font character style.
// Every paragraph uses Normal and states its own formatting directly.
class DocStyleSheet {
public:
    static QByteArray build(const CharFormat &defaultFormat, int defaultFontIndex);
};

} // namespace calvenne::wordprocessor
