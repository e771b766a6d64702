#pragma once

#include <QChar>
#include <QString>

namespace calvenne::render {

// The symbol fonts decks use (Symbol, Wingdings, Webdings, Monotype Sorts
// and Zapf Dingbats) draw their own pictures at letters' codes; we have none of
// them, so their characters are turned into the Unicode characters that
// show the same.
class SymbolFonts {
public:
    static bool isSymbolFont(const QString &font);
    // A character of `font`, as stored (often moved to U+F020..U+F0FF), as
    // Unicode; characters of other fonts stay as they are.
    static QChar toUnicode(QChar character, const QString &font);
    // Text of `font`; in other fonts, symbols inserted from `insertedFrom`
    // (kept in the private use area).
    static QString toUnicode(const QString &text, const QString &font,
                             const QString &insertedFrom = {});
};

} // namespace calvenne::render
