/*
 * Validates values that arrive over the automation boundary and converts them to the word
 * processor's own types. Each function is stateless and independent, and throws AutomationError
 * with a message that quotes the rejected value.
 */
#include "WordValues.h"

#include "AutomationError.h"
#include "BorderStyles.h"

#include <QLocale>

#include <cmath>

namespace calvenne::wordprocessor {

namespace {

constexpr automation::WordColor kAutomaticColor = 0xFF000000u;

} // namespace

std::optional<automation::WordColor> WordValues::color(automation::WordColor value)
{
    // The automatic sentinel is tested before the range check because it lies above 0x00FFFFFF and
    // would otherwise be rejected.
    if (value == kAutomaticColor)
        return std::nullopt;
    if (value > 0x00FFFFFFu)
        throw automation::AutomationError(QStringLiteral("The colour value 0x%1 is not valid.")
                                              .arg(value, 8, 16, QLatin1Char('0')));
    return value;
}

int WordValues::halfPoints(const QString &points)
{
    // The object model takes the size as text written the C way ("6.5"),
    // whatever the user's locale.
    bool ok = false;
    // The text is trimmed first, so " 12 " is accepted; "6,5" fails in every locale.
    const double value = QLocale::c().toDouble(points.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || value < 1.0 || value > 1638.0)
        throw automation::AutomationError(
            QStringLiteral("The font size \"%1\" is not valid: give points from 1 to 1638.")
                .arg(points));
    // Rounds to the nearest half point. "6.5" gives 13, and "10.3" gives 20.6, which rounds to 21
    // (10.5 points). The 1638 limit keeps the result at or below 3276.
    return static_cast<int>(std::lround(value * 2));
}

ParagraphAlignment WordValues::alignment(int value)
{
    if (value < 0 || value > 3)
        throw automation::AutomationError(
            QStringLiteral("The paragraph alignment %1 is not valid.").arg(value));
    // Values 0 to 3 are cast directly, so the enum's numbering must match the numbers the object
    // model passes.
    return static_cast<ParagraphAlignment>(value);
}

LineSpacingRule WordValues::lineSpacingRule(int value)
{
    if (value < 0 || value > 5)
        throw automation::AutomationError(
            QStringLiteral("The line spacing rule %1 is not valid.").arg(value));
    // The same direct cast applies here for 0 to 5, one value for each spacing rule writeSpacing
    // handles.
    return static_cast<LineSpacingRule>(value);
}

double WordValues::lineSpacing(double points)
{
    // NaN and infinity fail isfinite. Zero is allowed, unlike a font size.
    if (!std::isfinite(points) || points < 0.0 || points > 1584.0)
        throw automation::AutomationError(
            QStringLiteral("The line spacing %1 is not valid: give points from 0 to 1584.")
                .arg(points));
    return points;
}

int WordValues::borderStyle(int value)
{
    // The value is returned unchanged; the function only acts as a gate.
    if (!BorderStyles::isValid(value))
        throw automation::AutomationError(
            QStringLiteral("The border line style %1 is not valid.").arg(value));
    return value;
}

int WordValues::borderWidth(int value)
{
    if (!BorderStyles::isValidWidth(value))
        throw automation::AutomationError(
            QStringLiteral("The border line width %1 is not valid.").arg(value));
    return value;
}

} // namespace calvenne::wordprocessor
