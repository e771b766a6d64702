#pragma once

#include "LineBreakPattern.h"

namespace calvenne::automation {

// The line-break pattern \s*\n with the global flag: every run of white
// space that ends in a line feed. White space is exactly space, tab, LF, VT,
// FF and CR, as in the scripting engine the pattern comes from (Qt's \s would
// also take U+00A0 and other Unicode spaces).
//
// Matched by a single scan rather than a regex engine: a backtracking engine
// is quadratic on a long run of spaces without a line feed, which damaged
// files do hold.
class WhitespaceRunPattern final : public LineBreakPattern {
public:
    QString Replace(const QString &text, const QString &replacement) override;
};

} // namespace calvenne::automation
