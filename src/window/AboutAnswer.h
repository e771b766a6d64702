#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace calvenne::window {

// The about box's answer as a window opacity: a number from 0 to 255, blanks
// around it ignored, a fraction rounded to the nearest whole number with
// halves to the even neighbour. Anything else (a word, an empty answer, a
// number out of range) gives nothing.
std::optional<std::uint8_t> opacityFromAnswer(const QString &answer);

} // namespace calvenne::window
