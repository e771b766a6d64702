#pragma once

#include "DeckModel.h"

#include <QString>

#include <functional>

namespace calvenne::pptx {

class ColourTable;
struct Theme;

// What reading the drawing properties of one part needs besides the XML:
// where colours go, the theme of the part's master (fonts and styles) and
// how a relationship id of the part becomes a picture of the deck.
struct DrawingContext {
    DrawingContext(ColourTable &colours, const Theme &theme,
                   std::function<int(const QString &)> picture)
        : colours(colours), theme(theme), picture(std::move(picture))
    {
    }

    ColourTable &colours;
    const Theme &theme;
    // A picture the part embeds by relationship id; -1 when there is none.
    std::function<int(const QString &relationshipId)> picture;
    // The fill of the group being read, which members take with a:grpFill.
    const deck::Fill *groupFill = nullptr;
};

} // namespace calvenne::pptx
