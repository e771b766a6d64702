#pragma once

#include <optional>

namespace calvenne::deck {

// An inherited value: this source's own when it sets one, else the next's.
template <typename T>
void inheritValue(std::optional<T> &own, const std::optional<T> &below)
{
    if (!own)
        own = below;
}

} // namespace calvenne::deck
