#pragma once

#include "CharFormat.h"
#include "ParagraphFormat.h"

#include <QString>

#include <optional>

namespace calvenne::wordprocessor {

// The primary header or footer of a section: one text with one font (the
// object model sets both on the whole range), and optionally a page-number
// field in a paragraph of its own.
struct HeaderFooterStory {
    QString text;
    CharFormat format;
    std::optional<ParagraphAlignment> pageNumberAlignment;

    bool isEmpty() const { return text.isEmpty() && !pageNumberAlignment; }
};

} // namespace calvenne::wordprocessor
