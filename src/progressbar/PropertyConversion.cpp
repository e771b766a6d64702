/*
 * Turns QVariants read from a saved design into property types. Numbers, booleans and numeric text
 * are reduced to a double by toNumber. toWhole then rounds that double and checks its range, and
 * toInt32 and toColour differ only in the range they accept. toBool, toText and toFont check the
 * variant's type first. Anything that cannot be converted yields nullopt.
 */
#include "PropertyConversion.h"

#include "ColourChannels.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace calvenne::progressbar {

namespace PropertyConversion {

namespace {

bool isNumber(const QVariant &value)
{
    // Only these integer and floating-point type ids count as numbers; character types, booleans
    // and strings are handled separately or rejected.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

std::optional<double> toNumber(const QVariant &value)
{
    if (isNumber(value))
        return value.toDouble();
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0; // true is -1 as a number
    if (value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

std::optional<std::int64_t> toWhole(const QVariant &value, double low, double high)
{
    const auto number = toNumber(value);
    // NaN and infinities are rejected here because the range comparisons below would not exclude
    // NaN.
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    // In the default rounding mode this rounds half to even: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(*number);
    if (rounded < low || rounded > high)
        return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

} // namespace

std::optional<int> toInt32(const QVariant &value)
{
    const auto whole = toWhole(value, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max());
    if (!whole)
        return std::nullopt;
    return static_cast<int>(*whole);
}

std::optional<Colour> toColour(const QVariant &value)
{
    // The accepted range runs from the smallest signed to the largest unsigned 32-bit value. Both
    // -1 and 4294967295 give the colour 0xFFFFFFFF.
    const auto whole = toWhole(value, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::uint32_t>::max());
    if (!whole)
        return std::nullopt;
    return static_cast<Colour>(static_cast<std::uint32_t>(*whole));
}

std::optional<bool> toBool(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // The comparison ignores case, so "TRUE" is true. Other text such as "1" falls through to
        // toNumber, and "abc" gives nullopt.
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const auto number = toNumber(value);
    if (!number)
        return std::nullopt;
    return *number != 0.0;
}

std::optional<QString> toText(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString)
        return value.toString();
    // Numbers become their text, and booleans become "true" or "false".
    if (isNumber(value) || value.metaType().id() == QMetaType::Bool)
        return value.toString();
    return std::nullopt;
}

std::optional<CaptionFont> toFont(const QVariant &value)
{
    // Only an exact CaptionFont variant is accepted; a QFont or a font name is not converted.
    if (value.metaType() != QMetaType::fromType<CaptionFont>())
        return std::nullopt;
    return value.value<CaptionFont>();
}

QVariant fromColour(Colour colour)
{
    // The bits are reinterpreted as signed, so 0xFFFFFFFF is saved as -1, which toColour accepts
    // back.
    return static_cast<int>(static_cast<std::int32_t>(colour));
}

} // namespace PropertyConversion

} // namespace calvenne::progressbar
