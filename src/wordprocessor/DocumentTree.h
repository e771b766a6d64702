#pragma once

#include "CharFormat.h"
#include "ParagraphFormat.h"

#include <QString>

#include <vector>

namespace calvenne::wordprocessor {

// What every saver renders: a document as stories of paragraphs of inline
// nodes. Built afresh for each save from the DocumentModel; text nodes hold
// only characters that every format can carry (control characters are
// separate nodes or dropped), so savers only escape their own syntax.
enum class InlineKind {
    Text, // `text` in `format`
    Tab,
    LineBreak,  // a manual line break inside the paragraph
    PageNumber, // a field showing the current page number
};

struct InlineNode {
    InlineKind kind;
    QString text;
    CharFormat format;
};

struct ParagraphNode {
    ParagraphFormat format;
    std::vector<InlineNode> inlines;
    CharFormat markFormat; // the font of the paragraph mark (an empty line's height)
};

struct StoryNode {
    std::vector<ParagraphNode> paragraphs;
    bool isEmpty() const { return paragraphs.empty(); }
};

struct DocumentTree {
    StoryNode body;
    StoryNode header;
    StoryNode footer;
    CharFormat defaultFormat;

    // Every font used anywhere, in order of first use, for savers that
    // declare their fonts up front.
    std::vector<QString> fontNames() const;
};

} // namespace calvenne::wordprocessor
