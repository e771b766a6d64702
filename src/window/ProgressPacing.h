#pragma once

#include <cstdint>
#include <optional>

namespace calvenne::window {

// One tick of the progress pacing: the bar's next value, one step toward the
// target a writer set, or nothing when it is already there (or no target was
// set yet). The bar never moves backwards here.
constexpr std::optional<int> pacedValue(int value, std::optional<std::int16_t> target)
{
    if (target && value < *target)
        return value + 1;
    return std::nullopt;
}

} // namespace calvenne::window
