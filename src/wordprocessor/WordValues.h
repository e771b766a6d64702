#pragma once

#include "ParagraphFormat.h"
#include "WordProcessor.h"

#include <QString>

#include <optional>

namespace calvenne::wordprocessor {

// Checks and converts the values that cross the automation boundary; each
// throws AutomationError for a value the word processor would refuse.
class WordValues {
public:
    // wdColorAutomatic (0xFF000000) is the automatic colour, std::nullopt.
    static std::optional<automation::WordColor> color(automation::WordColor value);
    // A font size in points as text ("12", "6.5"), rounded to half points.
    static int halfPoints(const QString &points);
    static ParagraphAlignment alignment(int value);
    static LineSpacingRule lineSpacingRule(int value);
    static double lineSpacing(double points);
    static int borderStyle(int value);
    static int borderWidth(int value);
};

} // namespace calvenne::wordprocessor
