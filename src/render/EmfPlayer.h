#pragma once

#include "PlayedPicture.h"

#include <QByteArray>
#include <QImage>

namespace calvenne::render {

// Plays an enhanced metafile (EMF), the form charts and diagrams pasted
// into decks keep their pictures in, into a picture with a clear
// background: lines, curves, polygons, rectangles, ellipses, paths, text
// and bitmaps with their pens, brushes and fonts, through the metafile's
// mapping modes and world transforms, clipped as it says. A metafile drawn
// by its EMF+ records alone is played from those (EmfPlusPlayer); one that
// carries the same drawing in both is played from its own records. What
// else it cannot draw is left out. The picture covers the metafile's frame, at
// most 2048 pixels a side, or is `size` when that is given; nothing for
// bytes that are not a metafile. Records are played until the picture's
// PlayBudget is spent; `cutShort` says whether it was, and what came after
// left out.
class EmfPlayer {
public:
    static QImage render(const QByteArray &emf, QSize size = {}, bool *cutShort = nullptr);
    // The same drawing onto a painter, as it would be played into a picture
    // of `size`; false for bytes that are not a metafile.
    static bool paint(const PlayOnto &onto, const QByteArray &emf, QSize size = {},
                      bool *cutShort = nullptr);
};

} // namespace calvenne::render
