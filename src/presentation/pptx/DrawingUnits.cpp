/*
 * Turns DrawingML attribute text into numbers in the program's units. Each parser reads the
 * trimmed text as a double, treats text that is no number or is not finite as unset, then scales
 * or bounds the value for its unit.
 */
#include "DrawingUnits.h"

#include <QString>

#include <cmath>

namespace calvenne::pptx {

namespace {

// About 170 km: no slide, offset or size a program writes comes near it.
constexpr double kMaxEmu = 1e11;

std::optional<double> numberOf(QStringView text)
{
    bool ok = false;
    // A text that parses to infinity or NaN counts as unset, so no later sum or scale turns
    // non-finite.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> optionalEmuOf(QStringView text)
{
    const auto value = numberOf(text);
    if (!value)
        return std::nullopt;
    // For example, "2e12" becomes 1e11.
    return std::clamp(*value, -kMaxEmu, kMaxEmu);
}

std::optional<double> optionalFractionOf(QStringView text)
{
    if (text.endsWith(u'%')) {
        const auto percent = numberOf(text.chopped(1));
        return percent ? std::optional(*percent / 100.0) : std::nullopt;
    }
    const auto value = numberOf(text);
    // Both "50000" and "50%" give 0.5.
    return value ? std::optional(*value / 100000.0) : std::nullopt;
}

std::optional<double> optionalDegreesOf(QStringView text)
{
    const auto value = numberOf(text);
    // fmod keeps the sign and folds whole turns: "27000000" gives 450, then 90; "-5400000" gives
    // -90.
    return value ? std::optional(std::fmod(*value / 60000.0, 360.0)) : std::nullopt;
}

std::optional<double> optionalPointsOf(QStringView text)
{
    const auto value = numberOf(text);
    // For example, "1800" gives 18 points.
    return value ? std::optional(std::clamp(*value / 100.0, -1e5, 1e5)) : std::nullopt;
}

std::optional<bool> optionalBoolOf(QStringView text)
{
    // Only an empty text is unset; any text isTrue does not accept, "0" or "false" alike, gives
    // false.
    if (text.isEmpty())
        return std::nullopt;
    return isTrue(text);
}

} // namespace calvenne::pptx
