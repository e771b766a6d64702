#include "TextBases.h"

#include "ColourTable.h"
#include "ModelIndents.h"
#include "TextStyleResolver.h"
#include "Theme.h"

namespace calvenne {

namespace {

ListStyle withThemeFonts(ListStyle levels, const Theme &theme)
{
    for (TextStyleLevel &level : levels)
        theme.fillInFonts(level);
    return levels;
}

} // namespace

TextBases TextBases::make(const std::array<ListStyle, 3> &masterStyles,
                          const ListStyle &defaultTextStyle, const Theme &theme,
                          ColourTable &colours)
{
    ListStyle last;
    for (TextStyleLevel &level : last) {
        level.character.font = theme.minorLatin;
        if (!theme.minorEastAsian.isEmpty())
            level.character.eastAsianFont = theme.minorEastAsian;
        level.character.size = 18;
        level.character.colour =
            colours.use(DrawingColour{std::nullopt, *schemeColourOf(u"tx1"), {}}).ref;
    }
    const ListStyle defaults = withThemeFonts(defaultTextStyle, theme);
    ListStyle other = masterStyles[std::size_t(TextClass::Other)];
    inheritLevels(other, last);

    TextBases bases;
    for (std::size_t i = 0; i < bases.placeholders.size(); ++i) {
        bases.placeholders[i] = masterStyles[i];
        inheritLevels(bases.placeholders[i], last);
        bases.modelPlaceholders[i] =
            std::make_shared<const ListStyle>(withModelIndents(bases.placeholders[i]));
    }
    bases.shapes = defaults;
    inheritLevels(bases.shapes, other);
    bases.modelShapes = std::make_shared<const ListStyle>(withModelIndents(bases.shapes));
    return bases;
}

} // namespace calvenne
