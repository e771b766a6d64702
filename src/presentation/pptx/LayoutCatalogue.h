#pragma once

#include "DeckModel.h"
#include "SheetParser.h"
#include "TextBases.h"
#include "Theme.h"

#include <QString>

#include <memory>
#include <unordered_map>

namespace calvenne::deck {
class DeckBuilder;
}

namespace calvenne::pptx {

class ColourTable;
class PackageParts;

// The layouts that slides use, with their masters and themes. Each part is
// read once, however many slides name it, and each layout becomes one
// master of the deck model: its background (else the master's) and its
// shapes (the master's, where the layout shows them, then its own), with
// the colours of the layout's colour map. A layout, master or theme that
// is missing or cannot be read leaves its slides without it, as a deck
// whose text is all there is still a deck.
class LayoutCatalogue {
public:
    struct Master {
        Theme theme;
        ColourMap colourMap = defaultColourMap();
        TextBases textBases;
        SheetPart sheet;
    };
    struct Layout {
        const Master *master = nullptr;
        ColourMap colourMap = defaultColourMap();
        PlaceholderSet placeholders;
        int masterModel = -1; // DeckModel::masters index
    };

    // `defaultTextStyle` is the presentation's, theme fonts still named.
    LayoutCatalogue(PackageParts &parts, deck::DeckBuilder &builder, ColourTable &colours,
                    const deck::ListStyle &defaultTextStyle);

    // The layout part's layout, read the first time; null when there is
    // none or it cannot be read.
    const Layout *layout(const QString &partName);

    // What slides without a master use.
    const Theme &fallbackTheme() const { return m_fallbackTheme; }
    const TextBases &fallbackTextBases() const { return m_fallbackBases; }

private:
    std::unique_ptr<Layout> readLayout(const QString &partName);
    const Master *master(const QString &partName);
    std::unique_ptr<Master> readMaster(const QString &partName);
    const Theme &theme(const QString &partName);
    Theme readTheme(const QString &partName);

    PackageParts &m_parts;
    deck::DeckBuilder &m_builder;
    ColourTable &m_colours;
    deck::ListStyle m_defaultTextStyle;
    Theme m_fallbackTheme;
    TextBases m_fallbackBases;
    // By case-folded part name; null for a part that could not be read.
    std::unordered_map<QString, std::unique_ptr<Layout>> m_layouts;
    std::unordered_map<QString, std::unique_ptr<Master>> m_masters;
    std::unordered_map<QString, Theme> m_themes;
};

} // namespace calvenne::pptx
