#pragma once

#include "DeckModel.h"
#include "DrawingColour.h"
#include "ThemeColours.h"

#include <QByteArray>
#include <QHash>

#include <vector>

namespace calvenne::pptx {

// What a DrawingML colour becomes in the deck model. A colour known on its
// own is an RGB value at once. A scheme colour waits: which RGB value it
// is depends on the colour map of the sheet that shows it (a layout may
// swap light and dark for the master's shapes), so while parts are read it
// is kept here and stands in the model as a reference to its entry, until
// SheetColours resolves the sheet. Entries are shared by equal colours.
class ColourTable {
public:
    struct Use {
        deck::ColourRef ref;
        double alpha = 1.0; // of a colour known now; a waiting one brings its own
    };

    Use use(const DrawingColour &colour);
    // A style's colour with its placeholder colour (phClr) replaced by the
    // colour the style reference names, whose modifiers come first.
    Use withPlaceholder(const deck::ColourRef &styleColour, const DrawingColour &placeholder);

    static bool isWaiting(const deck::ColourRef &ref)
    {
        return ref.kind == deck::ColourRef::Kind::Scheme;
    }
    // A waiting colour under a theme and colour map: RGB value and alpha.
    Rgba resolve(const deck::ColourRef &ref, const ThemeColourSet &theme,
                 const ColourMap &map) const;

private:
    std::vector<DrawingColour> m_waiting;
    QHash<QByteArray, int> m_indexByKey;
};

} // namespace calvenne::pptx
