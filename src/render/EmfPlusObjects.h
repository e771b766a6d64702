#pragma once

#include <QBrush>
#include <QByteArrayView>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <functional>
#include <variant>

namespace calvenne::render {

// The objects EMF+ records define and later records draw with, read into
// Qt's. Sizes are in the units the object names (world units unless it
// says otherwise).
namespace emfplus {

// What a pen strokes with: its width in its own unit; the brush it is
// filled with.
struct Pen {
    QPen pen;
    quint32 unit = 0;
};

struct Font {
    QFont font;
    double em = 0;
    quint32 unit = 0;
};

// How a string is laid out in its box: Qt's alignment flags.
struct StringFormat {
    int flags = 0;
};

// A region is kept as the outline it covers.
struct Region {
    QPainterPath outline;
};

using Object =
    std::variant<std::monostate, QBrush, Pen, QPainterPath, QImage, Font, StringFormat, Region>;

// `mayDecode` is asked for a bitmap's pixels before they are allocated;
// an object that cannot be read, or would take more than it allows,
// reads as nothing.
Object readObject(quint32 type, QByteArrayView data,
                  const std::function<bool(qint64 pixels)> &mayDecode);

// `count` points from `at`: 16-bit integers when `compressed`, each from the
// one before when `relative` (7 or 15 bits), else floats; cut to what
// `data` holds. `end`: where they end.
QPolygonF readPoints(QByteArrayView data, qsizetype at, quint32 count, bool compressed,
                     bool relative, qsizetype *end = nullptr);
// Rectangles as x, y, width and height.
QRectF readRect(QByteArrayView data, qsizetype at, bool compressed);
float readFloat(QByteArrayView data, qsizetype at);

// A brush object at the start of `data`.
QBrush readBrush(QByteArrayView data, const std::function<bool(qint64 pixels)> &mayDecode);
QColor argb(quint32 value);

} // namespace emfplus
} // namespace calvenne::render
