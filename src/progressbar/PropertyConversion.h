#pragma once

#include "CaptionFont.h"
#include "Colour.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace calvenne::progressbar {

// Converts values read from a saved design into property types. A value that
// cannot be converted gives none, and loading then leaves that property as it
// was instead of failing as a whole.
namespace PropertyConversion {

// Numbers (rounded half to even) and numeric text that fit in 32 bits.
std::optional<int> toInt32(const QVariant &value);

// Colours are 32-bit values; both the signed and the unsigned reading of the
// same bits are accepted.
std::optional<Colour> toColour(const QVariant &value);

// Booleans, numbers (non-zero is true) and the texts "true"/"false".
std::optional<bool> toBool(const QVariant &value);

// Text and numbers; not fonts, lists or maps.
std::optional<QString> toText(const QVariant &value);

std::optional<CaptionFont> toFont(const QVariant &value);

// The forms the control saves in: colours as signed 32-bit integers.
QVariant fromColour(Colour colour);

} // namespace PropertyConversion

} // namespace calvenne::progressbar
