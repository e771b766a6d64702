#pragma once

#include "PlayedPicture.h"

#include <QByteArray>
#include <QImage>

namespace calvenne::render {

// Plays a Windows Metafile (WMF), the clip art of older decks, into a
// picture with a clear background: the common drawing records (lines,
// polygons, rectangles, ellipses, text, bitmaps) with their pens, brushes
// and fonts; other records are left out. The picture has the size the
// metafile's placeable header gives, at most 2048 pixels a side, or is
// `size` when that is given; nothing for bytes that are not a metafile.
// Records are played until the picture's PlayBudget is spent; `cutShort`
// says whether it was, and what came after left out.
class WmfPlayer {
public:
    static QImage render(const QByteArray &wmf, QSize size = {}, bool *cutShort = nullptr);
    // The same drawing onto a painter, as it would be played into a picture
    // of `size`; false for bytes that are not a metafile.
    static bool paint(const PlayOnto &onto, const QByteArray &wmf, QSize size = {},
                      bool *cutShort = nullptr);
};

} // namespace calvenne::render
