#pragma once

#include "PlayedPicture.h"

#include <QByteArray>
#include <QImage>

namespace calvenne::render {

// Plays a Macintosh QuickDraw picture (PICT), the form figures pasted into
// decks made on a Mac keep, into a picture with a clear background: lines,
// rectangles, round rectangles, ovals, arcs, polygons and regions' bounds,
// framed, painted, filled or erased with the picture's pens, patterns and
// colours; simple text; the bitmaps (packed, direct and plain) and
// JPEG, PNG or TIFF pictures compressed by QuickTime; rectangular clips.
// What it cannot draw (inverting, transfer modes beyond copying) is left
// out. The picture covers the picture's frame, at most 2048 pixels a side,
// or is `size` when that is given; nothing for bytes that are no picture.
// Opcodes are played until the picture's PlayBudget is spent; `cutShort`
// says whether it was.
class PictPlayer {
public:
    static QImage render(const QByteArray &pict, QSize size = {}, bool *cutShort = nullptr);
    // The same drawing onto a painter, as it would be played into a picture
    // of `size`; false for bytes that are no picture.
    static bool paint(const PlayOnto &onto, const QByteArray &pict, QSize size = {},
                      bool *cutShort = nullptr);
};

} // namespace calvenne::render
