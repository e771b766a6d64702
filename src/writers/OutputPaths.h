#pragma once

#include <QString>

namespace calvenne {

// Joins two path pieces with "/"; where the join would double the separator
// it counts as one. An empty head gives a path from the root.
QString joinPath(const QString &head, const QString &tail);

// The stem of a presentation's output files: "/" + base + "/" + base.
QString outputStemFor(const QString &baseName);

} // namespace calvenne
