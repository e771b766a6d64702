/*
 * Fills the bar's 17 colour slots from a theme number. It either copies one of nine fixed rows of
 * red, green and blue triples or derives nine colours from the two custom colours by offsets, then
 * repeats each colour into the odd slot after it. greyOut then replaces the loaded slots with
 * greys. DrawBar calls LoadThemePalette on every drawing and greyOut after it when the bar is
 * disabled, so the slots always reflect the latest load.
 */
#include "Palette.h"

#include "ColourChannels.h"

namespace calvenne::progressbar {

using ColourChannels::GreyOf;
using ColourChannels::OffsetColour;
using ColourChannels::rgb;

namespace {

// Channels in red, green, blue order; they become a Colour only through rgb() when a theme is
// loaded.
struct Rgb {
    int r, g, b;
};

// The even slots 0, 2, ..., 16 of the fixed themes, as red, green, blue.
// Themes 1-7 are one scheme in seven hues, 8 is sky blue, 9 green on grey.
// clang-format off
constexpr Rgb kFixedThemes[9][9] = {
    {{248, 246, 242}, {233, 227, 211}, {226, 215, 182}, {239, 233, 215}, {251, 244, 223},
     {239, 213, 133}, {203, 166, 57}, {237, 224, 187}, {204, 168, 62}},
    {{247, 248, 242}, {231, 233, 211}, {222, 226, 182}, {237, 239, 215}, {249, 251, 223},
     {230, 239, 133}, {190, 203, 57}, {233, 237, 187}, {192, 204, 62}},
    {{242, 248, 243}, {211, 233, 213}, {182, 226, 186}, {215, 239, 217}, {223, 251, 225},
     {133, 239, 142}, {57, 203, 70}, {187, 237, 191}, {62, 204, 74}},
    {{242, 248, 247}, {211, 233, 231}, {182, 226, 222}, {215, 239, 237}, {223, 251, 249},
     {133, 239, 230}, {57, 203, 190}, {187, 237, 233}, {62, 204, 192}},
    {{243, 242, 248}, {213, 211, 233}, {186, 182, 226}, {217, 215, 239}, {225, 223, 251},
     {142, 133, 239}, {70, 57, 203}, {191, 187, 237}, {74, 62, 204}},
    {{248, 242, 247}, {233, 211, 231}, {226, 182, 222}, {239, 215, 237}, {251, 223, 249},
     {239, 133, 230}, {203, 57, 190}, {237, 187, 233}, {204, 62, 192}},
    {{248, 242, 242}, {233, 211, 211}, {226, 182, 182}, {239, 215, 215}, {251, 223, 223},
     {239, 133, 133}, {203, 57, 57}, {237, 187, 187}, {204, 62, 62}},
    {{250, 253, 254}, {228, 243, 252}, {199, 230, 249}, {237, 247, 253}, {225, 247, 255},
     {67, 208, 255}, {63, 112, 233}, {63, 226, 246}, {23, 139, 211}},
    {{231, 243, 232}, {225, 219, 225}, {179, 189, 179}, {226, 238, 226}, {223, 251, 223},
     {108, 255, 108}, {26, 228, 26}, {217, 244, 217}, {188, 184, 188}},
};
// clang-format on

} // namespace

void Palette::LoadThemePalette(int theme, Colour customBar, Colour customBackground)
{
    // The nine colours for slots 0, 2, ..., 16. Both branches that reach the copy below overwrite
    // all nine.
    std::array<Colour, 9> even{};
    if (theme >= kFirstFixedTheme && theme <= kLastFixedTheme) {
        // Theme numbers start at 1, so theme 1 reads row 0 and theme 9 reads row 8.
        const auto &row = kFixedThemes[theme - kFirstFixedTheme];
        for (std::size_t i = 0; i < even.size(); ++i)
            even[i] = rgb(row[i].r, row[i].g, row[i].b);
    } else if (theme == kCustomTheme) {
        // The background colour makes the background halves, the bar colour
        // the bar halves and the outline.
        even = {OffsetColour(customBackground, 180),
                OffsetColour(customBackground, 50),
                customBackground,
                OffsetColour(customBackground, 80),
                OffsetColour(customBar, 180),
                OffsetColour(customBar, 50),
                customBar,
                OffsetColour(customBar, 80),
                customBar};
    } else {
        // An unknown theme returns before m_slots is touched, so the slots keep whatever the
        // previous load or greyOut left in them.
        return;
    }
    // Each even[i] goes to slots 2i and 2i+1; for example, i = 3 writes slots 6 and 7. For i = 8,
    // 2i+1 is 17, one past the last slot, so the bound check leaves slot 16 without a copy.
    for (std::size_t i = 0; i < even.size(); ++i) {
        m_slots[2 * i] = even[i];
        if (2 * i + 1 < m_slots.size())
            m_slots[2 * i + 1] = even[i];
    }
}

void Palette::greyOut()
{
    // The loop takes each slot by reference, so every slot is replaced in place.
    for (auto &slot : m_slots)
        slot = GreyOf(slot);
}

} // namespace calvenne::progressbar
