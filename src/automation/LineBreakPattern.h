#pragma once

#include <QString>

namespace calvenne::automation {

// A regular-expression service holding one pattern; Replace substitutes every
// match, left to right, with the literal replacement.
class LineBreakPattern {
public:
    virtual ~LineBreakPattern() = default;
    virtual QString Replace(const QString &text, const QString &replacement) = 0;
};

} // namespace calvenne::automation
