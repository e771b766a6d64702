#pragma once

#include "PictStream.h"

#include <QColor>
#include <QImage>

#include <functional>

namespace calvenne::render {

// The bitmaps of a QuickDraw picture: a bitmap (one bit a pixel, in the
// port's two colours) or a pixel map (indexed through its colour table, or
// direct at 16 or 32 bits), its rows plain or packed.
struct PictBitmap {
    QImage image;  // null when it could not be read
    QRectF bounds; // the coordinates its pixels are at
    QRectF source; // of bounds, what is drawn
    QRectF target; // where, in the picture's coordinates
    quint16 mode = 0;
};

// Reads the bitmap opcode `opcode` (plain, packed or direct bits, with or
// without a mask region) from `stream`, after the opcode. One-bit bitmaps
// take `foreground` and `background` for their set and clear bits.
// `mayDecode` is asked for the pixels before they are allocated (the
// picture's budget); when it refuses, or the bitmap has more pixels than a
// picture may, the image is null and the stream is failed, as is one cut
// short.
PictBitmap readPictBitmap(PictStream &stream, quint16 opcode, const QColor &foreground,
                          const QColor &background,
                          const std::function<bool(qint64 pixels)> &mayDecode);

// Skips a pixel pattern (a pattern opcode's data) and gives the colour it
// shows, seen from afar; `foreground` and `background` colour a
// two-colour pattern.
QColor readPictPixelPattern(PictStream &stream, const QColor &foreground, const QColor &background,
                            const std::function<bool(qint64 pixels)> &mayDecode);

// The colour an eight-by-eight two-colour pattern shows from afar.
QColor pictPatternColour(QByteArrayView pattern, const QColor &foreground,
                         const QColor &background);

} // namespace calvenne::render
