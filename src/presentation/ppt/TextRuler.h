#pragma once

#include "DeckModel.h"

#include <QByteArrayView>

#include <array>
#include <optional>
#include <vector>

namespace calvenne::ppt {

// A text frame's own ruler (TextRulerAtom): tab stops and, per level, the
// left margin and indent, in place of those of the master's text styles.
struct TextRuler {
    std::optional<double> defaultTabSize; // EMU
    std::vector<deck::TabStop> tabStops;
    std::array<std::optional<double>, deck::kTextLevels> leftMargins; // EMU
    std::array<std::optional<double>, deck::kTextLevels> indents;

    // Reads the atom's body; what it cuts short is left unset.
    static TextRuler parse(QByteArrayView body);
    // Gives each paragraph what the ruler sets and the paragraph does not.
    void applyTo(deck::TextBody &body) const;
};

} // namespace calvenne::ppt
