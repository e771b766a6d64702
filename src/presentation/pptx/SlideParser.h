#pragma once

#include "DeckModel.h"

#include <QByteArray>
#include <QString>

namespace calvenne {

class DeckBuilder;

// Reads one slide part (p:sld): the shapes of its common slide data's
// shape tree. Shapes that the slide inherits from its layout and master
// are not the slide's shapes and are not read.
class SlideParser {
public:
    static SlideModel parse(const QByteArray &xml, const QString &partName, DeckBuilder &builder);
};

} // namespace calvenne
