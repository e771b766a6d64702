#pragma once

#include "Colour.h"

#include <array>

namespace calvenne::progressbar {

// The bar's 17 colour slots. Even slots 0..14 are the start and end colours of
// the four gradient halves (background top/left, background bottom/right, bar
// first half, bar second half); slot 16 is the outline. Each odd slot repeats
// the even slot before it and is never read.
class Palette {
public:
    static constexpr int kSlotCount = 17;
    static constexpr int kFirstFixedTheme = 1;
    static constexpr int kLastFixedTheme = 9;
    static constexpr int kCustomTheme = 10;

    Colour slot(int index) const { return m_slots.at(static_cast<std::size_t>(index)); }

    // Themes 1..9 copy a fixed row, 10 derives the slots from the two custom
    // colours (bar, background); any other number keeps what the slots hold,
    // which is why the palette lives as long as the control.
    void LoadThemePalette(int theme, Colour customBar, Colour customBackground);

    // Replaces every slot by its grey, for the disabled look.
    void greyOut();

    friend bool operator==(const Palette &, const Palette &) = default;

private:
    std::array<Colour, kSlotCount> m_slots{};
};

} // namespace calvenne::progressbar
