#pragma once

#include "LineBreakPattern.h"

namespace calvenne::writers {

// Tidies the line breaks of a text: every run of white space that holds a
// line feed becomes one CR LF followed by the white space after its last
// line feed.
QString qukongge(automation::LineBreakPattern &pattern, const QString &text);

} // namespace calvenne::writers
