#include "Conv2Pic.h"

#include "AutomationError.h"

namespace calvenne {

void conv2pic(ConverterState &, const QString &) {
    throw AutomationError(QStringLiteral("Slide pictures are not available yet"));
}

} // namespace calvenne
