#pragma once

#include "WordProcessor.h"

#include <QHash>
#include <QString>

#include <optional>

namespace calvenne::wordprocessor {

// The font of a stretch of text. Sizes are kept in half points, the finest
// step a word processor stores, so that "6.5" is exact and comparisons are
// integer comparisons.
struct CharFormat {
    QString fontName = QStringLiteral("Times New Roman");
    int halfPoints = 24;
    bool bold = false;
    // std::nullopt is the automatic colour: the reader's default text colour.
    std::optional<automation::WordColor> color;

    friend bool operator==(const CharFormat &, const CharFormat &) = default;
};

inline size_t qHash(const CharFormat &format, size_t seed = 0) noexcept
{
    return qHashMulti(seed, format.fontName, format.halfPoints, format.bold,
                      format.color.value_or(0x01000000u));
}

} // namespace calvenne::wordprocessor
