#include "StartupTheme.h"

#include <array>

namespace calvenne::window {

int startupTheme(QRandomGenerator &random)
{
    // The draw 1..9 is mapped onto the themes in this order; since it is a
    // permutation, every theme stays equally likely.
    static constexpr std::array<int, 9> themeOfDraw = {5, 8, 4, 3, 1, 6, 7, 2, 9};
    return themeOfDraw[std::size_t(random.bounded(9))];
}

} // namespace calvenne::window
