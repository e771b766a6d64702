#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace calvenne::pptx {

// The twelve colours of a theme's colour scheme, in the order the file
// lists them.
enum class ThemeSlot {
    Dark1,
    Light1,
    Dark2,
    Light2,
    Accent1,
    Accent2,
    Accent3,
    Accent4,
    Accent5,
    Accent6,
    Hyperlink,
    FollowedHyperlink
};
constexpr int kThemeSlots = 12;
using ThemeColourSet = std::array<quint32, kThemeSlots>; // 0xRRGGBB

// What shapes name a colour by: bg1, tx1, bg2, tx2, the accents and the
// two link colours, which a sheet's colour map turns into theme slots.
// The map is indexed in that order.
using ColourMap = std::array<ThemeSlot, kThemeSlots>;

// The colours of the default Office theme, for a master without a theme.
ThemeColourSet defaultThemeColours();
// bg1 -> lt1, tx1 -> dk1, bg2 -> lt2, tx2 -> dk2, the rest to themselves.
ColourMap defaultColourMap();

// A colour name of a scheme colour reference: the mapped names first
// (kThemeSlots of them), then the slots named directly (dk1, lt1, ...),
// then the placeholder colour (phClr) that a style reference fills in.
constexpr int kDirectSlotBase = kThemeSlots;
constexpr int kPlaceholderColour = 2 * kThemeSlots;
std::optional<int> schemeColourOf(QStringView name);

// The slot a theme file names an entry of its colour scheme by ("dk1").
std::optional<ThemeSlot> themeSlotOf(QStringView elementName);

// A colour map as a layout or slide overrides it: the entries it names.
using ColourMapOverride = std::array<std::optional<ThemeSlot>, kThemeSlots>;
ColourMap overridden(ColourMap map, const ColourMapOverride &override);

// A colour map element's attributes (bg1="lt1" ...), given a lookup of an
// attribute by name; names it does not know are left out.
template <typename AttributeOf>
ColourMapOverride colourMapOf(AttributeOf attributeOf)
{
    static const std::array<QStringView, kThemeSlots> names{
        u"bg1",     u"tx1",     u"bg2",     u"tx2",     u"accent1", u"accent2",
        u"accent3", u"accent4", u"accent5", u"accent6", u"hlink",   u"folHlink"};
    ColourMapOverride map;
    for (std::size_t i = 0; i < names.size(); ++i)
        map[i] = themeSlotOf(attributeOf(names[i]));
    return map;
}

} // namespace calvenne::pptx
