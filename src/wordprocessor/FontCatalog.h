#pragma once

#include <QString>

namespace calvenne::wordprocessor {

// The classic font family classes that font tables declare, so that a reader
// without the named font can pick a similar one.
enum class FontFamilyClass { Roman, Swiss, Modern, Unknown };

struct FontDescription {
    QString name;
    QString alternateName; // the Latin name a face is also installed under, if any
    int charset = 0;       // Windows character set: 0 ANSI, 128 Shift-JIS, 129 Hangul, 134 GB2312
    FontFamilyClass family = FontFamilyClass::Unknown;
    bool eastAsian = false;
};

// What the savers declare about a font name. Chinese faces are usually named
// in Chinese, which a reader on a system without them cannot match; their
// Latin names let it find the same face or a metric twin.
class FontCatalog {
public:
    static FontDescription describe(const QString &name);
};

} // namespace calvenne::wordprocessor
