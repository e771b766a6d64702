#pragma once

#include "DeckModel.h"

#include <QImage>

class QPainter;

namespace calvenne::render {

class PdfJpegPictures;
class PictureCache;

// Draws a whole slide, back to front: the background (the master's where
// the slide follows it), the master's own shapes (never its placeholders)
// where the slide shows them, then the slide's shapes. The picture has the
// slide's size at `dpi`. What the master gives alike to all its slides is
// drawn once per deck and kept in `pictures` (MasterLayer.h). Throws
// AutomationError when a record of the slide is too damaged to draw.
class SlidePainter {
public:
    static QImage render(const deck::DeckModel &deck, int slideIndex, int dpi,
                         PictureCache &pictures);
    // The same drawing onto a device that keeps what it is given (a PDF
    // page of `dpi` units an inch): the slide's top left at the painter's
    // origin, the background drawn rather than copied from a picture, text
    // laid out as on the picture at `dpi` but without ligatures, so that its
    // letters can be read back, pictures made with `pictureDetail` times the
    // pixels they cover at `dpi`, metafiles played straight onto the page,
    // JPEG photographs as `jpegs` has them where it is given.
    static void paint(QPainter &painter, const deck::DeckModel &deck, int slideIndex, int dpi,
                      double pictureDetail, PictureCache &pictures,
                      PdfJpegPictures *jpegs = nullptr);
};

} // namespace calvenne::render
