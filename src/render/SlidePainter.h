#pragma once

#include "DeckModel.h"

#include <QImage>

namespace calvenne {

class PictureCache;

// Draws a whole slide, back to front: the background (the master's where
// the slide follows it), the master's own shapes (never its placeholders)
// where the slide shows them, then the slide's shapes. The picture has the
// slide's size at `dpi`. What the master gives alike to all its slides is
// drawn once per deck and kept in `pictures` (MasterLayer.h). Throws
// AutomationError when a record of the slide is too damaged to draw.
class SlidePainter {
public:
    static QImage render(const DeckModel &deck, int slideIndex, int dpi, PictureCache &pictures);
};

} // namespace calvenne
