#pragma once

#include "DeckModel.h"
#include "LineParser.h"
#include "ThemeColours.h"

#include <QString>

#include <vector>

namespace calvenne::pptx {

// A theme as the shapes of its masters use it: the colour scheme, the
// heading (major) and body (minor) fonts, and the format scheme's fills,
// outlines and background fills that style references pick by number.
// Their colours are mostly the placeholder colour the reference fills in.
struct Theme {
    ThemeColourSet colours = defaultThemeColours();
    QString majorLatin = QStringLiteral("Calibri Light");
    QString majorEastAsian;
    QString minorLatin = QStringLiteral("Calibri");
    QString minorEastAsian;
    std::vector<deck::Fill> fillStyles;
    std::vector<LineProps> lineStyles;
    std::vector<deck::Fill> backgroundFillStyles;

    // A typeface as a run names it, with the theme's font names
    // ("+mj-lt", "+mn-ea", ...) replaced; empty when it names a theme
    // font the theme leaves empty.
    QString typeface(const QString &name) const;
    // The theme's fonts in place of the names in a text level.
    void fillInFonts(deck::TextStyleLevel &level) const;

    // A theme whose fonts are their own names ("+mn-lt"), for text read
    // before the theme that fills them in is known.
    static Theme namedFonts();
};

} // namespace calvenne::pptx
