#include "Qukongge.h"

namespace calvenne {

QString qukongge(ConverterState &state, const QString &text)
{
    return state.LineBreakPattern->Replace(text, QStringLiteral("\r\n"));
}

} // namespace calvenne
