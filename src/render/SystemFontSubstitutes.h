#pragma once

#include <QString>

namespace calvenne::render {

// The installed face the system's font configuration puts in place of
// `family` by that family's own rules (the family itself, its
// metric-compatible clones, its aliases), before the generic faces it would
// give any family it does not know; empty when none of those is installed.
// Thread-safe; each name is asked once per process.
QString systemSubstitute(const QString &family);

} // namespace calvenne::render
