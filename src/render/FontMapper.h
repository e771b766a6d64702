#pragma once

#include <QChar>
#include <QFont>
#include <QString>
#include <QStringList>

namespace calvenne::render {

// Maps the font names decks use to the faces that stand in for them, so that
// lines break where the presentation program broke them: the system's own
// substitutes for the family where it has one installed (the URW faces for
// Palatino or Arial Narrow), else the metric-compatible faces we install
// (Liberation, Carlito, Caladea, Noto CJK), else the DejaVu face the system
// puts in place of any other name; Chinese names go to the Simplified
// Chinese faces. Also turns the symbol-font characters of bullets into
// Unicode.
class FontMapper {
public:
    // The families to ask for, best first: the stand-in for `name` and the
    // Chinese face of the same style, for characters the first lacks.
    static QStringList familiesFor(const QString &name, const QString &eastAsianName = {});
    // Gives `font` those families, with the style hint of the Chinese face.
    // Qt keeps one fallback per first family for the whole process, so
    // without the hint a sans Chinese face used once would stand in for a
    // serif one asked for later, and pictures would depend on what was drawn
    // before them.
    static void setFamilies(QFont &font, const QString &name, const QString &eastAsianName = {});
    // A bullet character of the named font as a Unicode character.
    static QChar bulletCharacter(QChar character, const QString &font);
};

} // namespace calvenne::render
