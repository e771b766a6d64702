/*
 * Turns theme colour names into slot numbers and scheme reference indices, and gives the default
 * scheme and colour map. Name lookups are linear scans of two twelve-name tables kept in ThemeSlot
 * order.
 */
#include "ThemeColours.h"

namespace calvenne::pptx {

namespace {

const std::array<QStringView, kThemeSlots> kSlotNames{
    u"dk1",     u"lt1",     u"dk2",     u"lt2",     u"accent1", u"accent2",
    u"accent3", u"accent4", u"accent5", u"accent6", u"hlink",   u"folHlink"};

// Indexed like ColourMap, so a match's position is its map entry.
const std::array<QStringView, kThemeSlots> kMappedNames{
    u"bg1",     u"tx1",     u"bg2",     u"tx2",     u"accent1", u"accent2",
    u"accent3", u"accent4", u"accent5", u"accent6", u"hlink",   u"folHlink"};

} // namespace

ThemeColourSet defaultThemeColours()
{
    return {0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4, 0xED7D31,
            0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};
}

ColourMap defaultColourMap()
{
    return {ThemeSlot::Light1,  ThemeSlot::Dark1,     ThemeSlot::Light2,
            ThemeSlot::Dark2,   ThemeSlot::Accent1,   ThemeSlot::Accent2,
            ThemeSlot::Accent3, ThemeSlot::Accent4,   ThemeSlot::Accent5,
            ThemeSlot::Accent6, ThemeSlot::Hyperlink, ThemeSlot::FollowedHyperlink};
}

// Only the entries the override sets are replaced; an override naming just bg1 changes entry 0
// alone.
ColourMap overridden(ColourMap map, const ColourMapOverride &override)
{
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (override[i])
            map[i] = *override[i];
    }
    return map;
}

std::optional<ThemeSlot> themeSlotOf(QStringView name)
{
    for (int i = 0; i < kThemeSlots; ++i) {
        if (kSlotNames[std::size_t(i)] == name)
            return ThemeSlot(i);
    }
    return std::nullopt;
}

// Mapped names are tried first, so "accent1" gives 4, never 16; "dk2" is only a slot name and
// gives 12 + 2 = 14.
std::optional<int> schemeColourOf(QStringView name)
{
    for (int i = 0; i < kThemeSlots; ++i) {
        if (kMappedNames[std::size_t(i)] == name)
            return i;
    }
    // Names a theme's own slot, past the colour map.
    if (const auto slot = themeSlotOf(name))
        return kDirectSlotBase + int(*slot);
    if (name == u"phClr")
        return kPlaceholderColour;
    return std::nullopt;
}

} // namespace calvenne::pptx
