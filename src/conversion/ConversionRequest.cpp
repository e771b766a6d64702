/*
 * Tells whether a keyword is one of TargetKeywords, compared exactly, case included.
 */
#include "ConversionRequest.h"

namespace calvenne {

bool isTargetKeyword(const QString &keyword) {
    for (const char *known : TargetKeywords) {
        if (keyword == QLatin1String(known))
            return true;
    }
    return false;
}

} // namespace calvenne
