#pragma once

#include "CharFormat.h"
#include "ParagraphFormat.h"

#include <QByteArray>

namespace calvenne::wordprocessor {

// The property lists (grpprl: single property modifiers, "sprms") that the
// .doc saver stores for character runs, paragraphs and the section. Each
// property that a Word 97 reader knows only in its older form (colour index,
// 80-style border and shading) is written in both forms, the exact one last.
class DocSprms {
public:
    static QByteArray character(const CharFormat &format, int fontIndex, bool special);
    static QByteArray paragraph(const ParagraphFormat &format);
    // A4 portrait with the margins and header and footer distances the
    // other savers use.
    static QByteArray section();
};

} // namespace calvenne::wordprocessor
