#pragma once

#include "CharFormat.h"
#include "DocumentTree.h"
#include "ParagraphFormat.h"

#include <QString>

namespace calvenne::wordprocessor {

// The CSS that both web-page flavours write. `word` adds the mso-
// properties a word processor reads back (browsers ignore them).
class CssStyles {
public:
    static QString base(const CharFormat &defaultFormat, bool word);
    // Declarations (no braces) for a font.
    static QString font(const CharFormat &format);
    // Declarations for a paragraph; empty for the default paragraph.
    static QString paragraph(const ParagraphFormat &format, bool word);
    // The page rules: size and margins, and the header and footer as the
    // page's margin boxes when printed.
    static QString pages(const StoryNode &header, const StoryNode &footer, bool word);
    static QString fontFamily(const QString &name);
};

} // namespace calvenne::wordprocessor
