#include "AboutAnswer.h"

#include <QLocale>

#include <cmath>

namespace calvenne::window {

std::optional<std::uint8_t> opacityFromAnswer(const QString &answer)
{
    bool ok = false;
    // The C locale: the answer is read the same way whatever the desktop's
    // language, with "." as the decimal point.
    const double number = QLocale::c().toDouble(answer.trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // Rounded first, then checked, so 255.4 is taken and 255.5 (256) is not.
    const double rounded = std::nearbyint(number); // the default mode rounds halves to even
    if (rounded < 0 || rounded > 255)
        return std::nullopt;
    return std::uint8_t(rounded);
}

} // namespace calvenne::window
