/*
 * Hands the text to the pattern, with CR LF as each match's replacement.
 */
#include "Qukongge.h"

namespace calvenne::writers {

QString qukongge(automation::LineBreakPattern &pattern, const QString &text)
{
    return pattern.Replace(text, QStringLiteral("\r\n"));
}

} // namespace calvenne::writers
