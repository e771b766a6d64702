/*
 * Builds the bases that text on one master's sheets inherits from. A last base, the same at every
 * level, gives the theme's minor fonts, 18 points and the tx1 scheme colour. Under it the master's
 * three text styles are completed for placeholders. The presentation's default text style, over
 * the completed other style, becomes the base for shapes. Each base is also kept in the model's
 * indent convention, shared by pointer.
 */
#include "TextBases.h"

#include "ColourTable.h"
#include "ModelIndents.h"
#include "TextStyleResolver.h"
#include "Theme.h"

namespace calvenne::pptx {

namespace {

// Named theme fonts are resolved at every level. The levels come in by value and are returned
// changed, so the caller's list stays as parsed.
deck::ListStyle withThemeFonts(deck::ListStyle levels, const Theme &theme)
{
    for (deck::TextStyleLevel &level : levels)
        theme.fillInFonts(level);
    return levels;
}

} // namespace

TextBases TextBases::make(const std::array<deck::ListStyle, 3> &masterStyles,
                          const deck::ListStyle &defaultTextStyle, const Theme &theme,
                          ColourTable &colours)
{
    // This is the end of every chain: whatever no style sets falls back to these values.
    deck::ListStyle last;
    for (deck::TextStyleLevel &level : last) {
        level.character.font = theme.minorLatin;
        if (!theme.minorEastAsian.isEmpty())
            level.character.eastAsianFont = theme.minorEastAsian;
        level.character.size = 18;
        level.character.colour =
            colours.use(DrawingColour{std::nullopt, *schemeColourOf(u"tx1"), {}}).ref;
    }
    const deck::ListStyle defaults = withThemeFonts(defaultTextStyle, theme);
    deck::ListStyle other = masterStyles[std::size_t(TextClass::Other)];
    // The other style is completed from the last base first, so the shapes' chain, which reaches
    // it through the default text style, also ends in the last base.
    inheritLevels(other, last);

    TextBases bases;
    for (std::size_t i = 0; i < bases.placeholders.size(); ++i) {
        bases.placeholders[i] = masterStyles[i];
        inheritLevels(bases.placeholders[i], last);
        // The model copy is made only after inheritance, so the conversion adds margins and
        // offsets that the chain has filled in, not just the style's own.
        bases.modelPlaceholders[i] =
            std::make_shared<const deck::ListStyle>(withModelIndents(bases.placeholders[i]));
    }
    bases.shapes = defaults;
    inheritLevels(bases.shapes, other);
    bases.modelShapes = std::make_shared<const deck::ListStyle>(withModelIndents(bases.shapes));
    return bases;
}

} // namespace calvenne::pptx
