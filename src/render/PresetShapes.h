#pragma once

#include "DeckModel.h"

#include <QString>
#include <QStringList>

namespace calvenne::render {

// The outline definitions of the DrawingML preset shapes, read once from
// the copy built into the program (presets/presetShapeDefinitions.xml) the
// first time one is asked for, from any thread.
class PresetShapes {
public:
    // The preset of that name ("roundRect"); null for a name that is none.
    static const deck::ShapeDefinition *find(const QString &name);
    static QStringList names();
};

} // namespace calvenne::render
