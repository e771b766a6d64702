#pragma once

#include <QStringView>

#include <optional>

namespace calvenne::pptx {

// Values as DrawingML attributes store them. A value that is no number
// counts as unset (nullopt) or, where a number is needed, as 0.

// Lengths in EMU, within a bound far beyond any slide, so that sums of
// them stay finite.
std::optional<double> optionalEmuOf(QStringView text);
inline double emuOf(QStringView text)
{
    return optionalEmuOf(text).value_or(0);
}

// Percentages: thousandths of a percent ("50000") or with a sign ("50%");
// 1 is 100%.
std::optional<double> optionalFractionOf(QStringView text);
inline double fractionOf(QStringView text)
{
    return optionalFractionOf(text).value_or(0);
}

// Angles in 60000ths of a degree, as degrees.
std::optional<double> optionalDegreesOf(QStringView text);
inline double degreesOf(QStringView text)
{
    return optionalDegreesOf(text).value_or(0);
}

// Font sizes and spacing in hundredths of a point, as points.
std::optional<double> optionalPointsOf(QStringView text);

// xsd:boolean.
inline bool isTrue(QStringView value)
{
    return value == u"1" || value == u"true" || value == u"on";
}
std::optional<bool> optionalBoolOf(QStringView text);

} // namespace calvenne::pptx
