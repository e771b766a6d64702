#pragma once

namespace calvenne::wordprocessor {

// How each of the word processor's border line styles (WdLineStyle, 0 to
// 24) is written in each format: one row per style, so that the savers and
// the check of assigned values read one table.
struct BorderStyleNames {
    int style;
    const char *rtf;    // RTF border-style control word, without the backslash
    const char *wordml; // WordprocessingML 2003 border value, also Word's CSS name
    const char *css;    // nearest CSS border-style
    int brcType;        // the border type number of the Word 97-2003 binary format
};

class BorderStyles {
public:
    static constexpr int kCount = 25;
    static bool isValid(int style) { return style >= 0 && style < kCount; }
    // `style` must be valid.
    static const BorderStyleNames &names(int style);
    // WdLineWidth values: eighths of a point from a quarter to six points.
    static bool isValidWidth(int eighths);
};

} // namespace calvenne::wordprocessor
