#pragma once

#include <cstdint>
#include <optional>

namespace calvenne::state {

// Progress pacing: the writers set it per slide, the window's timer moves
// the bar toward it.
struct ProgressTargets {
    // The percentage the bar is paced toward; empty until first set.
    std::optional<std::int16_t> ProgressTarget;
    // The value the bar is raised to when a slide is done.
    std::int16_t ProgressFloor = 0;
};

} // namespace calvenne::state
