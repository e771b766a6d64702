#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <functional>

class QPainter;

namespace calvenne::render {

// What the picture players share about the picture they draw into.

// The most pixels a side of a played picture has.
constexpr int kMaxPlayedSide = 2048;

// `asked` when it is a size; else `inches` at 192 pixels an inch, shrunk to
// at most kMaxPlayedSide a side.
QSize playedSize(QSizeF inches, QSize asked);

// A clear picture of `size`; throws std::bad_alloc when there is no memory
// for it.
QImage clearPicture(QSize size);

// Smooth edges, letters and scaled bitmaps.
void setPlayingHints(QPainter &painter);

// From `frame` onto the whole of `picture`.
QTransform frameOnto(const QRectF &frame, QSize picture);

// Where a player draws when not into a picture of its own: onto `painter`,
// the picture's pixels stretched over `target` in the painter's coordinates.
// A device that keeps what it is given (a PDF page) so keeps the picture's
// shapes and letters, sharp at any size, rather than pixels.
struct PlayOnto {
    QPainter &painter;
    QRectF target;
};

// Has `play` draw a picture of `size` pixels with a painter whose
// coordinates are the picture's pixels: into a clear picture, which it
// returns, or, given `onto`, onto its painter, clipped to the target (a
// picture shows nothing beyond its frame), returning a null picture.
QImage playPicture(QSize size, const PlayOnto *onto, const std::function<void(QPainter &)> &play);

} // namespace calvenne::render
