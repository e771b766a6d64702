#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QTransform>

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

} // namespace calvenne::render
