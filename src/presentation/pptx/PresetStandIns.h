#pragma once

#include <QStringView>

namespace calvenne {

// The binary format's shape type that draws like a preset geometry, for
// the renderer's outlines of the common types: the preset's name is kept
// beside it and is what a preset evaluator draws. Presets without a close
// type are rectangles; those that are open curves or brackets, which a
// rectangle would misdraw, are 0 (no outline).
int standInShapeType(QStringView preset);

} // namespace calvenne
