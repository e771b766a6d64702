/*
 * Turns the bodies of EMF+ object definitions into Qt values: brushes, pens, paths, regions,
 * bitmaps, fonts and string formats, gathered into one Object variant by readObject, which picks
 * the reader from the object type. Each reader takes fields at fixed offsets through the bytes
 * helpers, and counts are capped or cut to what the data holds. A pen reads its brush from after
 * its optional fields. Texture brushes and image objects reach bitmaps through readImage, which
 * asks mayDecode about the pixel count before any pixels are allocated. Regions are built
 * recursively into one QPainterPath by combining the outlines of their child nodes.
 */
#include "EmfPlusObjects.h"

#include "DeckBuilder.h"
#include "LittleEndian.h"
#include "PictureReader.h"

#include <QLinearGradient>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

namespace calvenne::render::emfplus {

namespace {

using bytes::readI32;
using bytes::readU16;
using bytes::readU32;
using bytes::readU8;

// Object types.
enum Type : quint32 {
    // The types count on from 1, so PenType is 2 and StringFormatType is 7; readObject matches the
    // type taken from a record's flags against these.
    BrushType = 1,
    PenType,
    PathType,
    RegionType,
    ImageType,
    FontType,
    StringFormatType
};
// Brush types.
enum BrushKind : quint32 { Solid = 0, Hatch, Texture, PathGradient, LinearGradient };

// The most points an outline read from a region may hold before regions
// are combined: combining takes time beyond what the budget counts.
constexpr int kMostCombinedElements = 4096;
// How deep readRegionNode goes through combining nodes; a combining node met at this depth ends
// the read, which bounds the recursion on nested nodes.
constexpr int kDeepestRegion = 32;

// Six floats from `at`, in QTransform's order of m11, m12, m21, m22, dx and dy; readFloat turns
// non-finite ones into 0.
QTransform readTransform(QByteArrayView data, qsizetype at)
{
    return QTransform(readFloat(data, at), readFloat(data, at + 4), readFloat(data, at + 8),
                      readFloat(data, at + 12), readFloat(data, at + 16), readFloat(data, at + 20));
}

// A bitmap's pixels as GDI+ keeps them, top row first.
QImage rawBitmap(QByteArrayView data, qint32 width, qint32 height, qint32 stride, quint32 format)
{
    // These pixel formats are matched as whole values; any other format value gives a null image.
    constexpr quint32 kRgb24 = 0x00021808, kRgb32 = 0x00022009, kArgb32 = 0x0026200A,
                      kPargb32 = 0x000E200B, kIndexed8 = 0x00030803;
    QImage::Format qtFormat = QImage::Format_Invalid;
    // Where the pixel rows begin: 0, unless a palette comes before them.
    qsizetype at = 0;
    QList<QRgb> palette;
    switch (format) {
    case kRgb24: qtFormat = QImage::Format_RGB888; break;
    case kRgb32: qtFormat = QImage::Format_RGB32; break;
    case kArgb32: qtFormat = QImage::Format_ARGB32; break;
    case kPargb32: qtFormat = QImage::Format_ARGB32_Premultiplied; break;
    case kIndexed8: {
        // An indexed bitmap starts with its palette: a count at 4 and that many 32-bit colours
        // from 8. At most 256 are kept, but the rows start after every entry the count names; e.g.
        // a count of 16 puts the rows at 8 + 64 = 72.
        const quint32 count = std::min<quint32>(readU32(data, 4), 256);
        for (quint32 i = 0; i < count; ++i)
            palette << readU32(data, 8 + i * 4);
        at = 8 + qsizetype(readU32(data, 4)) * 4;
        qtFormat = QImage::Format_Indexed8;
        break;
    }
    default: return {};
    }
    // Bits per pixel of the chosen Qt format: 24 for RGB888, 8 for Indexed8 and 32 for the others.
    const int depth = QImage::toPixelFormat(qtFormat).bitsPerPixel();
    // The stride must cover a full row and the data must hold stride × height bytes from `at`;
    // e.g. a 24-bit bitmap 10 pixels wide needs a stride of at least (240 + 7) / 8 = 30.
    if (stride < (qint64(width) * depth + 7) / 8
        || !bytes::holds(data, at, qint64(stride) * height))
        return {};
    QImage image(width, height, qtFormat);
    // A null image here means the allocation failed, and that failure is raised as bad_alloc
    // instead of being returned as no image.
    if (image.isNull())
        throw std::bad_alloc();
    // Only the pixel bytes of each row are copied; any padding up to the stride is skipped.
    const qsizetype row = (qsizetype(width) * depth + 7) / 8;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), data.data() + at + qsizetype(y) * stride, size_t(row));
    if (qtFormat == QImage::Format_Indexed8) {
        // The table is padded to 256 entries, so an index past the palette's own entries draws
        // black.
        palette.resize(256, qRgb(0, 0, 0));
        image.setColorTable(palette);
    }
    // QPainter draws GDI+'s blue-first 24-bit pixels the other way round.
    return qtFormat == QImage::Format_RGB888 ? std::move(image).rgbSwapped() : image;
}

// A compressed bitmap is read as what its first bytes say it is, and never
// as anything but a bitmap.
QImage compressedBitmap(QByteArrayView data, const std::function<bool(qint64)> &mayDecode)
{
    QByteArray format;
    if (data.startsWith("\x89PNG"))
        format = "png";
    else if (data.startsWith("\xFF\xD8\xFF"))
        format = "jpeg";
    else if (data.startsWith("GIF8"))
        format = "gif";
    else if (data.startsWith("BM"))
        format = "bmp";
    else if (data.startsWith(QByteArrayView("II*\0", 4))
             || data.startsWith(QByteArrayView("MM\0*", 4)))
        format = "tiff";
    else
        return {};
    // The size is read from the header before decoding, so mayDecode can refuse the pixel count
    // before read() allocates anything; an invalid size gives nothing.
    PictureReader reader(data.toByteArray(), format);
    const QSize size = reader.size();
    if (!size.isValid() || !mayDecode(qint64(size.width()) * size.height()))
        return {};
    return reader.read();
}

// An image object holds its kind at 4. A bitmap then holds width, height, stride and pixel format
// at 8, 12, 16 and 20, whether it is compressed at 24, and its pixels from 28.
QImage readImage(QByteArrayView data, const std::function<bool(qint64)> &mayDecode)
{
    constexpr quint32 kBitmap = 1, kCompressed = 1;
    if (readU32(data, 4) != kBitmap)
        return {}; // metafiles inside metafiles are not played
    const qint32 width = readI32(data, 8), height = readI32(data, 12);
    const QByteArrayView pixels = bytes::sliceFrom(data, 28);
    if (readU32(data, 24) == kCompressed)
        return compressedBitmap(pixels, mayDecode);
    // A raw bitmap must have a positive size within the deck's picture limit, and width × height
    // is charged to the budget before rawBitmap allocates. A compressed one is checked only by
    // mayDecode, in compressedBitmap.
    if (width <= 0 || height <= 0 || qint64(width) * height > deck::DeckLimits::kMaxPicturePixels
        || !mayDecode(qint64(width) * height))
        return {};
    return rawBitmap(pixels, width, height, readI32(data, 16), readU32(data, 20));
}

// A path object holds its point count at 4, its flags at 8 and its points from 12, followed by one
// type byte per point. The flags say whether the points are 16-bit or relative and whether the
// type bytes come in runs.
QPainterPath readPath(QByteArrayView data)
{
    constexpr quint32 kCompressed = 0x4000, kRunLengths = 0x1000, kRelative = 0x0800;
    const quint32 count = readU32(data, 4);
    const quint32 flags = readU32(data, 8);
    qsizetype typesAt = 0;
    const QPolygonF points =
        readPoints(data, 12, count, flags & kCompressed, flags & kRelative, &typesAt);
    // Each point's type: start, line or a curve's point, and whether it
    // closes its figure; runs of one type are counted when asked.
    std::vector<quint8> types;
    // Type bytes are read until there is one per point or the data ends. With run lengths, a byte
    // with 0x40 set repeats the next byte as many times as its low six bits say; e.g. 0x45
    // followed by 0x01 gives five points of type 1.
    for (qsizetype at = typesAt; qsizetype(types.size()) < points.size() && at < data.size();) {
        const quint8 first = readU8(data, at);
        if ((flags & kRunLengths) && (first & 0x40)) {
            const quint8 type = readU8(data, at + 1);
            for (int i = 0; i < (first & 0x3F) && qsizetype(types.size()) < points.size(); ++i)
                types.push_back(type);
            at += 2;
        } else {
            types.push_back(first);
            at += 1;
        }
    }
    constexpr quint8 kStart = 0, kBezier = 3, kClose = 0x80;
    QPainterPath path;
    for (qsizetype i = 0; i < qsizetype(types.size()); ++i) {
        const quint8 type = types[std::size_t(i)] & 0x07;
        // A path has to begin with a move, so the first point starts a figure whatever its type
        // says.
        if (type == kStart || path.elementCount() == 0) {
            path.moveTo(points[i]);
        } else if (type == kBezier && i + 2 < qsizetype(types.size())) {
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
            i += 2;
        } else {
            path.lineTo(points[i]);
        }
        // The close flag is checked on the last point used, which after a Bézier is the curve's
        // end point.
        if (types[std::size_t(std::min<qsizetype>(i, qsizetype(types.size()) - 1))] & kClose)
            path.closeSubpath();
    }
    // Overlapping figures are filled by the nonzero winding rule.
    path.setFillRule(Qt::WindingFill);
    return path;
}

// A region's node at `at`; `end` is where the next one starts.
QPainterPath readRegionNode(QByteArrayView data, qsizetype at, qsizetype &end, int depth)
{
    constexpr quint32 kRect = 0x10000000, kPath = 0x10000001, kEmpty = 0x10000002,
                      kInfinite = 0x10000003;
    // A node is a rectangle (four floats after its type), a path (its byte size, then that many
    // path bytes), empty, infinite, or a combining operation from 0 to 4 followed by its two child
    // nodes.
    const quint32 type = readU32(data, at);
    QPainterPath outline;
    // By default `end` is just past the type, which is where the next sibling of an empty or
    // infinite node starts.
    end = at + 4;
    switch (type) {
    case kRect:
        outline.addRect(readRect(data, at + 4, false));
        end = at + 20;
        return outline;
    case kPath: {
        const quint32 size = readU32(data, at + 4);
        outline = readPath(bytes::slice(data, at + 8, size));
        end = at + 8 + size;
        return outline;
    }
    case kEmpty: return outline;
    // An infinite region is taken as a square 2e7 units a side, centred on the origin.
    case kInfinite: outline.addRect(QRectF(-1e7, -1e7, 2e7, 2e7)); return outline;
    default: break;
    }
    // An unknown type, a node that is too short or one past the deepest level ends the read with
    // an empty outline, and `end` moves to the data's end.
    if (type > 4 || depth >= kDeepestRegion || !bytes::holds(data, at, 8)) {
        end = data.size();
        return outline;
    }
    qsizetype middle = 0;
    // The left child follows the type, and its `end` is where the right child begins; the right
    // child's end is also this node's end.
    const QPainterPath left = readRegionNode(data, at + 4, middle, depth + 1);
    const QPainterPath right = readRegionNode(data, middle, end, depth + 1);
    // Outlines too large to combine cheaply are not combined; the left child then stands for the
    // whole node.
    if (left.elementCount() + right.elementCount() > kMostCombinedElements)
        return left;
    switch (type) {
    // Operations 0 to 4 are: intersect, unite, exclusive-or (the union less the overlap), left
    // less right, and right less left.
    case 0: return left.intersected(right);
    case 1: return left.united(right);
    case 2: return left.united(right).subtracted(left.intersected(right));
    case 3: return left.subtracted(right);
    default: return right.subtracted(left);
    }
}

// A font object holds its em size at 4, its unit at 8 and style bits at 12, followed by a UTF-16
// family name from 24. The name's length, at 20, is capped at 256 characters, and style bits 1, 2,
// 4 and 8 set bold, italic, underline and strike-out.
Font readFont(QByteArrayView data)
{
    Font font;
    font.em = readFloat(data, 4);
    font.unit = readU32(data, 8);
    const qint32 style = readI32(data, 12);
    const quint32 length = std::min<quint32>(readU32(data, 20), 256);
    QString family;
    for (quint32 i = 0; i < length && bytes::holds(data, 24 + i * 2, 2); ++i)
        family += QChar(readU16(data, 24 + i * 2));
    font.font.setFamily(family);
    font.font.setBold(style & 1);
    font.font.setItalic(style & 2);
    font.font.setUnderline(style & 4);
    font.font.setStrikeOut(style & 8);
    font.font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

StringFormat readStringFormat(QByteArrayView data)
{
    constexpr quint32 kNoWrap = 0x00001000;
    // `along` maps an alignment of 1 to centre, 2 to far, and any other value to near; the value
    // at 12 aligns text across the box and the value at 16 aligns it down the box.
    const auto along = [](quint32 alignment, int nearFlag, int centreFlag, int farFlag) {
        return alignment == 1 ? centreFlag : alignment == 2 ? farFlag : nearFlag;
    };
    StringFormat format;
    format.flags = along(readU32(data, 12), Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight)
                   | along(readU32(data, 16), Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom);
    // Text wraps at word breaks unless the flags at 4 carry kNoWrap.
    if (!(readU32(data, 4) & kNoWrap))
        format.flags |= Qt::TextWordWrap;
    return format;
}

// A pen object holds its flags at 8, its unit at 12 and its width at 16, then its optional fields
// in flag order from 20, and its brush last. Every field that is present must be stepped over,
// even one that is not used, for the brush to be found.
Pen readPen(QByteArrayView data, const std::function<bool(qint64)> &mayDecode)
{
    // Optional fields, in this order, present when their flag is.
    enum : quint32 {
        Transform = 0x01,
        StartCap = 0x02,
        EndCap = 0x04,
        Join = 0x08,
        MiterLimit = 0x10,
        LineStyle = 0x20,
        DashedLineCap = 0x40,
        DashOffset = 0x80,
        DashedLine = 0x100,
        Alignment = 0x200,
        CompoundLine = 0x400,
        CustomStartCap = 0x800,
        CustomEndCap = 0x1000
    };
    const quint32 flags = readU32(data, 8);
    Pen pen;
    pen.unit = readU32(data, 12);
    const double width = readFloat(data, 16);
    pen.pen = QPen(Qt::black, width);
    // A width of zero or less gives a cosmetic pen, which has the same width on the device
    // whatever the transform.
    pen.pen.setCosmetic(width <= 0);
    pen.pen.setCapStyle(Qt::FlatCap);
    pen.pen.setJoinStyle(Qt::MiterJoin);
    qsizetype at = 20;
    // The pen's own transform is stepped over and not applied.
    if (flags & Transform)
        at += 24;
    if (flags & StartCap) {
        const qint32 cap = readI32(data, at);
        // A start cap of 1 is square and 2 is round, and any other value is flat; the end cap is
        // stepped over, so the start cap is used for both ends.
        pen.pen.setCapStyle(cap == 1 ? Qt::SquareCap : cap == 2 ? Qt::RoundCap : Qt::FlatCap);
        at += 4;
    }
    if (flags & EndCap)
        at += 4;
    if (flags & Join) {
        const quint32 join = readU32(data, at);
        pen.pen.setJoinStyle(join == 1 ? Qt::BevelJoin : join == 2 ? Qt::RoundJoin : Qt::MiterJoin);
        at += 4;
    }
    if (flags & MiterLimit) {
        pen.pen.setMiterLimit(readFloat(data, at));
        at += 4;
    }
    if (flags & LineStyle) {
        static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine};
        const quint32 style = readU32(data, at);
        // A style past the five listed keeps the current line style.
        if (style < 5)
            pen.pen.setStyle(styles[style]);
        at += 4;
    }
    if (flags & DashedLineCap)
        at += 4;
    if (flags & DashOffset)
        at += 4;
    if (flags & DashedLine) {
        const quint32 count = readU32(data, at);
        QList<qreal> pattern;
        // At most 64 dashes are read, and a length of zero or less becomes 1. An odd count, or
        // fewer than two dashes, leaves the style as it was. The offset still steps over every
        // dash the count names; e.g. 3 dashes move it 4 + 12 = 16 bytes.
        for (quint32 i = 0; i < std::min<quint32>(count, 64); ++i) {
            const double dash = readFloat(data, at + 4 + i * 4);
            pattern << (dash > 0 ? dash : 1);
        }
        if (pattern.size() >= 2 && pattern.size() % 2 == 0)
            pen.pen.setDashPattern(pattern);
        at += 4 + qsizetype(count) * 4;
    }
    if (flags & Alignment)
        at += 4;
    if (flags & CompoundLine)
        at += 4 + qsizetype(readU32(data, at)) * 4;
    if (flags & CustomStartCap)
        at += 4 + qsizetype(readU32(data, at));
    if (flags & CustomEndCap)
        at += 4 + qsizetype(readU32(data, at));
    // The brush fills the pen's strokes, so its colour or bitmap replaces the black set above.
    pen.pen.setBrush(readBrush(bytes::sliceFrom(data, at), mayDecode));
    return pen;
}

} // namespace

// The 32-bit value holds alpha, red, green and blue from the top byte down, the layout that QRgb
// uses.
QColor argb(quint32 value)
{
    return QColor::fromRgba(value);
}

// A non-finite float reads as 0, so none reaches a transform, size or angle.
float readFloat(QByteArrayView data, qsizetype at)
{
    const float value = std::bit_cast<float>(readU32(data, at));
    return std::isfinite(value) ? value : 0.0f;
}

QRectF readRect(QByteArrayView data, qsizetype at, bool compressed)
{
    if (compressed)
        return QRectF(bytes::readI16(data, at), bytes::readI16(data, at + 2),
                      bytes::readI16(data, at + 4), bytes::readI16(data, at + 6));
    return QRectF(readFloat(data, at), readFloat(data, at + 4), readFloat(data, at + 8),
                  readFloat(data, at + 12));
}

QPolygonF readPoints(QByteArrayView data, qsizetype at, quint32 count, bool compressed,
                     bool relative, qsizetype *end)
{
    QPolygonF points;
    QPointF last;
    // A relative coordinate takes one byte when it fits in 7 bits, else two.
    const auto relativeValue = [&](qsizetype &from) {
        const quint8 first = readU8(data, from);
        if (!(first & 0x80)) {
            from += 1;
            return double(qint8(first << 1) >> 1);
        }
        const int value = ((first & 0x7F) << 8) | readU8(data, from + 1);
        from += 2;
        return double(value >= 0x4000 ? value - 0x8000 : value);
    };
    // A point is read only while its smallest size remains: 2 bytes when relative, 4 when
    // compressed, 8 as floats.
    const qsizetype least = relative ? 2 : compressed ? 4 : 8;
    for (quint32 i = 0; i < count && bytes::holds(data, at, least); ++i) {
        if (relative) {
            const double dx = relativeValue(at);
            const double dy = relativeValue(at);
            // Relative points start from the origin, so the first point is its own offset.
            last += QPointF(dx, dy);
        } else if (compressed) {
            last = QPointF(bytes::readI16(data, at), bytes::readI16(data, at + 2));
            at += 4;
        } else {
            last = QPointF(readFloat(data, at), readFloat(data, at + 4));
            at += 8;
        }
        points << last;
    }
    // `end` is where reading stopped, even when fewer points than `count` were read.
    if (end)
        *end = at;
    return points;
}

QBrush readBrush(QByteArrayView data, const std::function<bool(qint64)> &mayDecode)
{
    // The brush kind is at 4, and each kind's own fields follow from 8.
    switch (readU32(data, 4)) {
    case Solid: return QBrush(argb(readU32(data, 8)));
    // Every hatch style is drawn with one dense pattern in the foreground colour at 12.
    case Hatch: return QBrush(argb(readU32(data, 12)), Qt::Dense4Pattern);
    case Texture: {
        constexpr quint32 kHasTransform = 0x02;
        const quint32 flags = readU32(data, 8);
        // The bitmap follows the brush's 24-byte transform when there is one; a bitmap that cannot
        // be read fills gray.
        const qsizetype imageAt = 16 + ((flags & kHasTransform) ? 24 : 0);
        const QImage image = readImage(bytes::sliceFrom(data, imageAt), mayDecode);
        if (image.isNull())
            return QBrush(Qt::gray);
        QBrush brush(image);
        if (flags & kHasTransform)
            brush.setTransform(readTransform(data, 16));
        return brush;
    }
    case PathGradient: {
        // Seen from afar: between the centre's colour and the edge's.
        const QColor centre = argb(readU32(data, 16));
        // The edge colour at 32 is used only when the count at 28 is above zero. E.g. a centre of
        // (255,0,0,255) and an edge of (0,0,255,255) give (127,0,127,255).
        const QColor edge = readU32(data, 28) > 0 ? argb(readU32(data, 32)) : centre;
        return QBrush(QColor((centre.red() + edge.red()) / 2, (centre.green() + edge.green()) / 2,
                             (centre.blue() + edge.blue()) / 2,
                             (centre.alpha() + edge.alpha()) / 2));
    }
    case LinearGradient: {
        constexpr quint32 kHasTransform = 0x02;
        const quint32 flags = readU32(data, 8);
        const QRectF box = readRect(data, 16, false);
        // The gradient runs across the width of the box at 16, from the colour at 32 to the colour
        // at 36, and repeats beyond the box. The brush's transform at 48, when flagged, turns or
        // skews it.
        QLinearGradient gradient(box.left(), 0, box.right(), 0);
        gradient.setColorAt(0, argb(readU32(data, 32)));
        gradient.setColorAt(1, argb(readU32(data, 36)));
        gradient.setSpread(QGradient::RepeatSpread);
        QBrush brush(gradient);
        if (flags & kHasTransform)
            brush.setTransform(readTransform(data, 48));
        return brush;
    }
    default: return QBrush(Qt::gray);
    }
}

// An image that cannot be read, or any unknown type, gives the empty monostate.
Object readObject(quint32 type, QByteArrayView data, const std::function<bool(qint64)> &mayDecode)
{
    switch (type) {
    case BrushType: return readBrush(data, mayDecode);
    case PenType: return readPen(data, mayDecode);
    case PathType: return readPath(data);
    case RegionType: {
        qsizetype end = 0;
        // Region nodes begin at 8, after the region's own header fields.
        return Region{readRegionNode(data, 8, end, 0)};
    }
    case ImageType: {
        QImage image = readImage(data, mayDecode);
        return image.isNull() ? Object() : Object(std::move(image));
    }
    case FontType: return readFont(data);
    case StringFormatType: return readStringFormat(data);
    default: return {};
    }
}

} // namespace calvenne::render::emfplus
