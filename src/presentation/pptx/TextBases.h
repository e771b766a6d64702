#pragma once

#include "DeckModel.h"
#include "Placeholders.h"

#include <array>
#include <memory>

namespace calvenne::pptx {

class ColourTable;
struct Theme;

// What text on the sheets of one master builds on below its own list
// style and placeholders: for placeholders the master's title, body or
// other text style, for other shapes the presentation's default text style
// over the master's other style; last, the theme's body font at 18 points
// in the text colour. Placeholders do not take the default text style: a
// presentation program gives it to the text boxes it makes, not to them.
struct TextBases {
    std::array<deck::ListStyle, 3> placeholders; // by TextClass, indents as the file keeps them
    deck::ListStyle shapes;
    std::array<std::shared_ptr<const deck::ListStyle>, 3> modelPlaceholders;
    std::shared_ptr<const deck::ListStyle> modelShapes;

    // The master's text styles are title, body and other, in that order;
    // the default text style's theme fonts are still named ("+mn-lt").
    static TextBases make(const std::array<deck::ListStyle, 3> &masterStyles,
                          const deck::ListStyle &defaultTextStyle, const Theme &theme,
                          ColourTable &colours);

    const deck::ListStyle &forPlaceholder(TextClass textClass) const
    {
        return placeholders[std::size_t(textClass)];
    }
};

} // namespace calvenne::pptx
