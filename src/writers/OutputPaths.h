#pragma once

#include <QString>

namespace calvenne::writers {

// Joins two path pieces with "/"; where the join would double the separator
// it counts as one. An empty head gives a path from the root.
QString joinPath(const QString &head, const QString &tail);

// The stem of a presentation's output files: "/" + folder + "/" + base; the
// folder is the base name unless two presentations of a run share it.
QString outputStemFor(const QString &folder, const QString &baseName);

} // namespace calvenne::writers
