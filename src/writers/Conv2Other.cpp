#include "Conv2Other.h"

#include "AutomationError.h"

namespace calvenne {

void conv2other(ConverterState &, const QString &) {
    throw AutomationError(QStringLiteral("Word-processor documents are not available yet"));
}

} // namespace calvenne
