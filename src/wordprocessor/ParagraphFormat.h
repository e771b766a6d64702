#pragma once

#include "WordProcessor.h"

#include <optional>

namespace calvenne::wordprocessor {

// Paragraph properties, with the word processor's own numbering of each
// value so that the savers can map them in one place each.
enum class ParagraphAlignment { Left = 0, Center = 1, Right = 2, Justify = 3 };

// WdLineSpacing: 0 single, 1 one and a half, 2 double, 3 at least,
// 4 exactly, 5 multiple (of twelve points).
enum class LineSpacingRule {
    Single = 0,
    OneAndHalf = 1,
    Double = 2,
    AtLeast = 3,
    Exactly = 4,
    Multiple = 5
};

struct BorderLine {
    int style = 0; // WdLineStyle; 0 is no line
    int width = 4; // eighths of a point (WdLineWidth)

    friend bool operator==(const BorderLine &, const BorderLine &) = default;
};

struct ParagraphFormat {
    ParagraphAlignment alignment = ParagraphAlignment::Left;
    LineSpacingRule lineSpacingRule = LineSpacingRule::Single;
    double lineSpacing = 12.0; // points; for Multiple, twelve points make one line
    std::optional<automation::WordColor> shading;
    BorderLine outside; // top, left, bottom and right
    BorderLine inside;  // between paragraphs that share the same borders
    bool shadow = false;

    bool hasOutsideBorder() const { return outside.style != 0; }
    friend bool operator==(const ParagraphFormat &, const ParagraphFormat &) = default;
};

} // namespace calvenne::wordprocessor
