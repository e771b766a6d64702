#pragma once

#include "DeckModel.h"
#include "ThemeColours.h"

#include <QHash>

#include <memory>
#include <vector>

namespace calvenne::pptx {

class ColourTable;

// Resolves the colours that wait in a sheet's model (ColourTable) under
// the theme and colour map in force on it: RGB values in the model, with
// a waiting fill colour's alpha as the fill's opacity. Inherited text
// levels are shared between text frames, so each is resolved once into a
// copy of its own. One lives for one sheet.
class SheetColours {
public:
    SheetColours(const ColourTable &table, const ThemeColourSet &theme, const ColourMap &map)
        : m_table(table), m_theme(theme), m_map(map)
    {
    }

    void resolve(std::vector<deck::ShapeModel> &shapes);
    void resolve(deck::Fill &fill) const;
    // The .ppt scheme the renderer falls back on, from the theme: the
    // background and text colours.
    deck::ColourScheme scheme() const;

private:
    void resolve(deck::ShapeModel &shape);
    void resolve(deck::TextBody &body);
    void resolve(deck::ParagraphProps &props) const;
    void resolve(deck::CharProps &props) const;
    void resolve(deck::ColourRef &ref) const;
    void resolve(std::optional<deck::ColourRef> &ref) const;

    const ColourTable &m_table;
    ThemeColourSet m_theme;
    ColourMap m_map;
    // By the levels as read, which are kept so that their address is not
    // taken again by others while this lives.
    struct Resolved {
        std::shared_ptr<const deck::ListStyle> read;
        std::shared_ptr<const deck::ListStyle> resolved;
    };
    QHash<const deck::ListStyle *, Resolved> m_resolvedLevels;
};

} // namespace calvenne::pptx
