/*
 * Plays EMF+ records onto a GdiCanvas. play() walks a block of records, checks each one's sizes
 * and hands it to record(), which dispatches by type to the drawing, object, clip, transform and
 * save/restore handlers. Nothing is drawn until a header record has been read, and a header
 * flagged dual stops EMF+ playback so that the metafile's own records draw instead. Objects
 * defined by records are stored in m_objects under their six-bit id and looked up by later
 * records. applyTransform rebuilds the device transform from world, base and page state whenever
 * any of them changes, and each record and each decoded bitmap is charged to the canvas's budget.
 */
#include "EmfPlusPlayer.h"

#include "FontMapper.h"
#include "GdiCanvas.h"
#include "LittleEndian.h"

#include <QtMath>

#include <cmath>

namespace calvenne::render {

using emfplus::readFloat;
using emfplus::readPoints;
using emfplus::readRect;

namespace {

// Record types.
// clang-format off
enum Type : quint16 {
    // Record types, matched against the first 16 bits of each record.
    Header = 0x4001, GetDc = 0x4004, Object = 0x4008, Clear = 0x4009, FillRects = 0x400A,
    DrawRects = 0x400B, FillPolygon = 0x400C, DrawLines = 0x400D, FillEllipse = 0x400E,
    DrawEllipse = 0x400F, FillPie = 0x4010, DrawPie = 0x4011, DrawArc = 0x4012,
    FillRegion = 0x4013, FillPath = 0x4014, DrawPath = 0x4015, FillClosedCurve = 0x4016,
    DrawClosedCurve = 0x4017, DrawCurve = 0x4018, DrawBeziers = 0x4019, DrawImage = 0x401A,
    DrawImagePoints = 0x401B, DrawString = 0x401C, Save = 0x4025, Restore = 0x4026,
    BeginContainer = 0x4027, BeginContainerNoParams = 0x4028, EndContainer = 0x4029,
    SetWorldTransform = 0x402A, ResetWorldTransform = 0x402B, MultiplyWorldTransform = 0x402C,
    TranslateWorldTransform = 0x402D, ScaleWorldTransform = 0x402E,
    RotateWorldTransform = 0x402F, SetPageTransform = 0x4030, ResetClip = 0x4031,
    SetClipRect = 0x4032, SetClipPath = 0x4033, SetClipRegion = 0x4034,
    DrawDriverString = 0x4036,
};
// clang-format on

// Record flags.
constexpr quint16 kColour = 0x8000;     // a brush given as its colour
constexpr quint16 kCompressed = 0x4000; // 16-bit integer coordinates
constexpr quint16 kRelative = 0x0800;   // points each from the one before
constexpr quint16 kClosed = 0x2000;     // lines that close their figure
// The same flag bit means different things to different records: 0x2000 closes DrawLines figures
// but appends in transform records, and 0x8000 marks a colour in drawing records but a continued
// definition in Object records.
constexpr quint16 kAppend = 0x2000;     // a transform applied after the world's
constexpr quint16 kContinued = 0x8000;  // an object whose definition goes on

// Units.
enum Unit : quint32 { World = 0, Display, Pixel, Point, Inch, Document, Millimetre };

// At most this many saves and containers are kept; any further one is ignored, including the
// canvas save.
constexpr std::size_t kMostSaves = 1024;
// Each polygon, line or curve record reads at most this many points.
constexpr quint32 kMostPoints = 1 << 20;

quint32 u32(QByteArrayView data, qsizetype at)
{
    return bytes::readU32(data, at);
}

QTransform matrix(QByteArrayView data, qsizetype at)
{
    return QTransform(readFloat(data, at), readFloat(data, at + 4), readFloat(data, at + 8),
                      readFloat(data, at + 12), readFloat(data, at + 16), readFloat(data, at + 20));
}

// `count` UTF-16 code units from `at`, stopping early where the data ends.
QString utf16(QByteArrayView data, qsizetype at, quint32 count)
{
    QString text;
    for (quint32 i = 0; i < count && bytes::holds(data, at + i * 2, 2); ++i)
        text += QChar(bytes::readU16(data, at + i * 2));
    return text;
}

// The transform's linear scale: for a uniform scale s under any rotation this is s; e.g. a 2×
// scale has determinant 4 and gives 2.
double scaleOf(const QTransform &transform)
{
    return std::sqrt(std::abs(transform.determinant()));
}

} // namespace

void EmfPlusPlayer::play(QByteArrayView records)
{
    // For a dual metafile, every block after the header is skipped. Any later block sets the
    // device transform again before its records play.
    if (m_headerRead && m_dual)
        return;
    m_handsBack = false;
    if (m_headerRead)
        applyTransform();
    qsizetype at = 0;
    // Each record moves at least 12 bytes on, so the loop ends.
    while (bytes::holds(records, at, 12)) {
        const quint16 type = bytes::readU16(records, at);
        const quint16 flags = bytes::readU16(records, at + 2);
        const quint32 size = u32(records, at + 4);
        const quint32 dataSize = u32(records, at + 8);
        // A record must be at least its 12-byte header long, fit in what is left of the block, and
        // hold its data within its size; the first record that does not ends the block.
        if (size < 12 || size > quint64(records.size() - at) || dataSize > size - 12)
            return;
        // Records before the header, or after one that says the metafile's
        // own records draw the picture, are not drawn.
        if ((!m_headerRead && type != Header) || !m_canvas.takeRecord())
            return;
        // The data follows the 12-byte header; any padding between the data's end and `size` is
        // stepped over.
        record(type, flags, records.sliced(at + 12, dataSize));
        // Play stops once the budget is spent, or right after a header that marks the metafile
        // dual.
        if (m_canvas.cutShort() || m_dual)
            return;
        at += size;
    }
}

bool EmfPlusPlayer::mayDecode(qint64 pixels)
{
    return m_canvas.takePixels(pixels);
}

// Pixels per unit at `dpi`: a point is 1/72 inch, a document unit 1/300 inch and a millimetre
// 1/25.4 inch, while world, display and pixel units count as one pixel. E.g. at 96 dpi a point is
// 1.333 pixels.
double EmfPlusPlayer::unitToPixels(quint32 unit, double dpi)
{
    switch (unit) {
    case Point: return dpi / 72;
    case Inch: return dpi;
    case Document: return dpi / 300;
    case Millimetre: return dpi / 25.4;
    default: return 1;
    }
}

double EmfPlusPlayer::unitToPixels(quint32 unit) const
{
    return unitToPixels(unit, m_dpiY);
}

void EmfPlusPlayer::applyTransform()
{
    // A logical point goes through the world transform, then the base that containers build, then
    // the page scale into device pixels, with each axis at its own dpi.
    m_canvas.setLogicalToDevice(
        m_world * m_base
        * QTransform::fromScale(unitToPixels(m_pageUnit, m_dpiX) * m_pageScale,
                                unitToPixels(m_pageUnit, m_dpiY) * m_pageScale));
}

QBrush EmfPlusPlayer::brush(quint16 flags, quint32 value) const
{
    // With the colour flag, `value` is the ARGB colour itself. Otherwise its low six bits name a
    // brush object, and a missing object or one of another kind fills nothing.
    if (flags & kColour)
        return QBrush(emfplus::argb(value));
    if (const auto *brush = std::get_if<QBrush>(&m_objects[value & 0x3F]))
        return *brush;
    return QBrush(Qt::NoBrush);
}

const emfplus::Pen *EmfPlusPlayer::pen(quint32 id) const
{
    return std::get_if<emfplus::Pen>(&m_objects[id & 0x3F]);
}

void EmfPlusPlayer::fill(const QPainterPath &outline, const QBrush &brush)
{
    m_canvas.fillPath(outline, brush);
}

void EmfPlusPlayer::stroke(const QPainterPath &outline, quint32 penId)
{
    // The low six bits of `penId` name the pen; nothing is drawn when no pen is stored there.
    const emfplus::Pen *found = pen(penId);
    if (!found)
        return;
    QPen drawn = found->pen;
    // A pen measured in a unit of its own is as wide in world units as
    // that is on the device.
    if (found->unit != World && !drawn.isCosmetic()) {
        // E.g. a pen 1 mm wide at 96 dpi is 3.78 pixels; with a device scale of 2 per world unit,
        // it is drawn 1.89 world units wide.
        const double scale = scaleOf(m_world * m_base) * unitToPixels(m_pageUnit) * m_pageScale;
        if (scale > 0)
            drawn.setWidthF(drawn.widthF() * unitToPixels(found->unit) / scale);
    }
    m_canvas.strokePath(outline, drawn);
}

void EmfPlusPlayer::object(quint16 flags, QByteArrayView data)
{
    // The object's id is in the flags' low six bits and its type in bits 8 to 14.
    const int id = flags & 0x3F;
    const quint32 type = (flags >> 8) & 0x7F;
    // A definition too long for one record comes in pieces, each after
    // the whole's size.
    if (flags & kContinued) {
        // A new id starts a fresh buffer whose total size is the first word; each piece adds what
        // follows that word, and the object is read only once the buffer holds the whole size.
        if (m_pendingId != id) {
            m_pending.clear();
            m_pendingId = id;
            m_pendingSize = u32(data, 0);
        }
        m_pending += bytes::sliceFrom(data, 4).toByteArray();
        if (quint32(m_pending.size()) < m_pendingSize)
            return;
        data = m_pending;
    } else if (m_pendingId == id) {
        m_pending += data.toByteArray();
        data = m_pending;
    }
    m_objects[std::size_t(id)] =
        emfplus::readObject(type, data, [this](qint64 pixels) { return mayDecode(pixels); });
    // Once an object has been read, any buffered pieces are dropped.
    m_pendingId = -1;
    m_pending.clear();
}

void EmfPlusPlayer::save(quint32 index, const QTransform &containerMap)
{
    if (m_saved.size() >= kMostSaves)
        return;
    // Keeps what a restore needs: the index, the canvas's save depth, world, base, page unit and
    // scale.
    m_saved.push_back({index, m_canvas.savedDepth(), m_world, m_base, m_pageUnit, m_pageScale});
    m_canvas.save();
    // For a container (the index's top bit) or a non-identity map, the current world is folded
    // into the base and the world starts again from identity. Transforms inside the container then
    // act within its mapping.
    if (!containerMap.isIdentity() || index & 0x80000000u) {
        m_base = containerMap * m_world * m_base;
        m_world = QTransform();
    }
}

void EmfPlusPlayer::restore(quint32 index)
{
    // Searches from the newest save for the index, ignoring the top bit. The match and every later
    // save are dropped, the canvas goes back to the saved depth, and the saved transforms are
    // applied again. An index with no match changes nothing.
    for (std::size_t i = m_saved.size(); i-- > 0;) {
        if ((m_saved[i].index & 0x7FFFFFFF) != (index & 0x7FFFFFFF))
            continue;
        const Saved saved = m_saved[i];
        m_saved.resize(i);
        m_canvas.restoreTo(saved.canvasDepth);
        m_world = saved.world;
        m_base = saved.base;
        m_pageUnit = saved.pageUnit;
        m_pageScale = saved.pageScale;
        applyTransform();
        return;
    }
}

void EmfPlusPlayer::clip(quint16 flags, const QPainterPath &outline)
{
    using Combine = GdiCanvas::ClipCombine;
    // The combine mode is in flag bits 8 to 11: 0 replaces the clip, 1 intersects, 2 unites and 4
    // excludes.
    switch ((flags >> 8) & 0x0F) {
    case 0: m_canvas.combineClip(outline, Combine::Replace); break;
    case 1: m_canvas.combineClip(outline, Combine::Intersect); break;
    case 2: m_canvas.combineClip(outline, Combine::Unite); break;
    case 4: m_canvas.combineClip(outline, Combine::Exclude); break;
    default: break; // exclusive-or and complement are left out
    }
}

void EmfPlusPlayer::transform(quint16 type, quint16 flags, QByteArrayView data)
{
    QTransform given;
    switch (type) {
    case SetWorldTransform: m_world = matrix(data, 0); break;
    case ResetWorldTransform: m_world = QTransform(); break;
    case MultiplyWorldTransform: given = matrix(data, 0); break;
    case TranslateWorldTransform:
        given = QTransform::fromTranslate(readFloat(data, 0), readFloat(data, 4));
        break;
    case ScaleWorldTransform:
        given = QTransform::fromScale(readFloat(data, 0), readFloat(data, 4));
        break;
    case RotateWorldTransform: given.rotate(readFloat(data, 0)); break;
    case SetPageTransform:
        m_pageUnit = flags & 0xFF;
        m_pageScale = readFloat(data, 0);
        // A page scale of zero or less is taken as 1.
        if (m_pageScale <= 0)
            m_pageScale = 1;
        break;
    default: break;
    }
    if (type != SetWorldTransform && type != ResetWorldTransform && type != SetPageTransform)
        m_world = (flags & kAppend) ? m_world * given : given * m_world;
    applyTransform();
}

void EmfPlusPlayer::drawImage(quint16 flags, QByteArrayView data, bool points)
{
    // The image object is named by the flags' low six bits, and the rectangle at 8 picks the part
    // of the image that is drawn.
    const auto *image = std::get_if<QImage>(&m_objects[flags & 0x3F]);
    if (!image)
        return;
    const QRectF source = readRect(data, 8, false);
    if (points) {
        // Up to three points at 28 give where the source's corners land, so the image can be
        // sheared or rotated. A target rectangle gives its top-left, top-right and bottom-left
        // corners in that same order.
        const QPolygonF corners = readPoints(data, 28, std::min<quint32>(u32(data, 24), 3),
                                             flags & kCompressed, flags & kRelative);
        m_canvas.imageOnto(corners, *image, source);
    } else {
        const QRectF target = readRect(data, 24, flags & kCompressed);
        m_canvas.imageOnto(QPolygonF{target.topLeft(), target.topRight(), target.bottomLeft()},
                           *image, source);
    }
}

// The font letters are drawn in and, in `em`, their size in world units.
QFont EmfPlusPlayer::drawnFont(const emfplus::Font &font, double &em) const
{
    em = font.em;
    if (font.unit != World) {
        // This uses the same device scale as pens; e.g. a 12-point font at 96 dpi, with identity
        // transforms and a pixel page unit, is 16 world units. A scale of zero gives an em of 0.
        const double scale = scaleOf(m_world * m_base) * unitToPixels(m_pageUnit) * m_pageScale;
        em = scale > 0 ? em * unitToPixels(font.unit) / scale : 0;
    }
    QFont drawn = font.font;
    FontMapper::setFamilies(drawn, font.font.family());
    return drawn;
}

void EmfPlusPlayer::drawString(quint16 flags, QByteArrayView data)
{
    const auto *font = std::get_if<emfplus::Font>(&m_objects[flags & 0x3F]);
    if (!font)
        return;
    // The record holds the brush or colour at 0, the format's object id at 4, the length at 8
    // (capped at 65536), the layout box at 12 and the text from 28. Only the brush's colour is
    // passed on.
    const QBrush colour = brush(flags, u32(data, 0));
    const auto *format = std::get_if<emfplus::StringFormat>(&m_objects[u32(data, 4) & 0x3F]);
    const quint32 length = std::min<quint32>(u32(data, 8), 65536);
    const QRectF box = readRect(data, 12, false);
    const QString text = utf16(data, 28, length);
    double em = 0;
    const QFont qtFont = drawnFont(*font, em);
    // Without a format object, text sits at the top left of its box, and TextDontClip lets letters
    // run outside it.
    const int alignment = format ? format->flags : int(Qt::AlignLeft | Qt::AlignTop);
    m_canvas.letters(box, alignment | Qt::TextDontClip, text, qtFont, em, colour.color());
}

void EmfPlusPlayer::drawDriverString(quint16 flags, QByteArrayView data)
{
    // Glyph numbers name glyphs of the font the metafile was made with,
    // which is not the one drawn with: only characters are drawn.
    constexpr quint32 kCharacters = 0x01, kOnePosition = 0x04;
    const auto *font = std::get_if<emfplus::Font>(&m_objects[flags & 0x3F]);
    const quint32 options = u32(data, 4);
    if (!font || !(options & kCharacters))
        return;
    const QBrush colour = brush(flags, u32(data, 0));
    const quint32 count = std::min<quint32>(u32(data, 12), 65536);
    const QString text = utf16(data, 16, count);
    // The positions follow the characters, one pair of floats each. With the one-position option,
    // the whole text is laid out from the first position; otherwise each character goes at its own
    // position, as far as both lists reach.
    const QPolygonF positions = readPoints(data, 16 + qsizetype(count) * 2, count, false, false);
    if (positions.isEmpty())
        return;
    double em = 0;
    const QFont qtFont = drawnFont(*font, em);
    if (options & kOnePosition) {
        m_canvas.letters(positions[0], text, qtFont, em, colour.color());
        return;
    }
    for (qsizetype i = 0; i < std::min(text.size(), positions.size()); ++i)
        m_canvas.letters(positions[i], text.mid(i, 1), qtFont, em, colour.color());
}

void EmfPlusPlayer::record(quint16 type, quint16 flags, QByteArrayView data)
{
    const bool compressed = flags & kCompressed, relative = flags & kRelative;
    // Rectangles take 8 bytes when compressed and 16 otherwise; points follow the compressed and
    // relative flags.
    const qsizetype rectSize = compressed ? 8 : 16;
    QPainterPath outline;
    switch (type) {
    case Header:
        // Only the first header counts: bit 0 of its flags marks the metafile dual, and a dpi pair
        // at 8 and 12 replaces the current one only when both values are non-zero.
        if (!m_headerRead) {
            m_headerRead = true;
            m_dual = flags & 0x0001;
            if (u32(data, 8) > 0 && u32(data, 12) > 0) {
                m_dpiX = u32(data, 8);
                m_dpiY = u32(data, 12);
            }
            applyTransform();
        }
        break;
    case GetDc: m_handsBack = true; break;
    case Object: object(flags, data); break;
    case Clear: {
        // Clear fills a square 2e7 units a side around the origin with the colour at 0, under the
        // current clip and transform.
        outline.addRect(QRectF(-1e7, -1e7, 2e7, 2e7));
        fill(outline, QBrush(emfplus::argb(u32(data, 0))));
        break;
    }
    case FillRects:
    case DrawRects: {
        // FillRects holds its brush at 0, so its count is at 4 and its rectangles start at 8;
        // DrawRects holds its count at 0 and takes its pen id from the flags. Only whole
        // rectangles are read.
        const qsizetype first = type == FillRects ? 8 : 4;
        const quint32 count = u32(data, first - 4);
        for (quint32 i = 0; i < count && bytes::holds(data, first + i * rectSize, rectSize); ++i)
            outline.addRect(readRect(data, first + i * rectSize, compressed));
        if (type == FillRects)
            fill(outline, brush(flags, u32(data, 0)));
        else
            stroke(outline, flags);
        break;
    }
    case FillPolygon:
    case FillClosedCurve:
    case DrawLines:
    case DrawClosedCurve:
    case DrawCurve:
    case DrawBeziers: {
        // Curves through points are drawn as lines through them.
        qsizetype countAt = 0;
        switch (type) {
        case FillPolygon: countAt = 4; break;
        case FillClosedCurve: countAt = 8; break;
        case DrawClosedCurve: countAt = 4; break;
        case DrawCurve: countAt = 12; break;
        default: countAt = 0; break;
        }
        // The points start 4 bytes after the count; e.g. FillClosedCurve's count is at 8, so its
        // points start at 12.
        const QPolygonF points = readPoints(
            data, countAt + 4, std::min(u32(data, countAt), kMostPoints), compressed, relative);
        if (points.isEmpty())
            break;
        // Béziers chain from the first point in groups of three, and leftover points that do not
        // make a whole group are not drawn; e.g. 7 points make two curves and 5 points make one.
        if (type == DrawBeziers) {
            outline.moveTo(points[0]);
            for (qsizetype i = 1; i + 2 < points.size(); i += 3)
                outline.cubicTo(points[i], points[i + 1], points[i + 2]);
        } else {
            outline.addPolygon(points);
        }
        if (type == FillPolygon || type == FillClosedCurve || type == DrawClosedCurve
            || (type == DrawLines && (flags & kClosed)))
            outline.closeSubpath();
        if (type == FillPolygon || type == FillClosedCurve)
            fill(outline, brush(flags, u32(data, 0)));
        else
            stroke(outline, flags);
        break;
    }
    case FillEllipse:
        outline.addEllipse(readRect(data, 4, compressed));
        fill(outline, brush(flags, u32(data, 0)));
        break;
    case DrawEllipse:
        outline.addEllipse(readRect(data, 0, compressed));
        stroke(outline, flags);
        break;
    case FillPie:
    case DrawPie:
    case DrawArc: {
        // Angles clockwise from the x axis, where Qt's go the other way.
        const qsizetype at = type == FillPie ? 4 : 0;
        const double start = readFloat(data, at), sweep = readFloat(data, at + 4);
        const QRectF box = readRect(data, at + 8, compressed);
        if (type == DrawArc) {
            // An arc begins at its start point on the ellipse, while a pie begins at the centre
            // and is closed back to it. Under identity transforms, a start of 0 and a sweep of 90
            // run from three o'clock to six o'clock on screen.
            outline.arcMoveTo(box, -start);
        } else {
            outline.moveTo(box.center());
        }
        outline.arcTo(box, -start, -sweep);
        if (type != DrawArc)
            outline.closeSubpath();
        if (type == FillPie)
            fill(outline, brush(flags, u32(data, 0)));
        else
            stroke(outline, flags);
        break;
    }
    case FillRegion:
        if (const auto *region = std::get_if<emfplus::Region>(&m_objects[flags & 0x3F]))
            fill(region->outline, brush(flags, u32(data, 0)));
        break;
    case FillPath:
        if (const auto *path = std::get_if<QPainterPath>(&m_objects[flags & 0x3F]))
            fill(*path, brush(flags, u32(data, 0)));
        break;
    case DrawPath:
        if (const auto *path = std::get_if<QPainterPath>(&m_objects[flags & 0x3F]))
            stroke(*path, u32(data, 0));
        break;
    case DrawImage: drawImage(flags, data, false); break;
    case DrawImagePoints: drawImage(flags, data, true); break;
    case DrawString: drawString(flags, data); break;
    case DrawDriverString: drawDriverString(flags, data); break;
    case Save: save(u32(data, 0), QTransform()); break;
    case Restore:
    case EndContainer: restore(u32(data, 0)); break;
    case BeginContainer: {
        // Maps the source rectangle at 16 onto the target rectangle at 0: the source's corner
        // moves to the origin, is scaled, then moves to the target's corner. E.g. a source of
        // (0,0,100,100) onto a target of (10,10,50,50) scales by 0.5 and shifts by 10. A source
        // with zero width or height leaves the map as identity.
        const QRectF target = readRect(data, 0, false), source = readRect(data, 16, false);
        QTransform map;
        if (source.width() != 0 && source.height() != 0)
            map = QTransform::fromTranslate(-source.left(), -source.top())
                  * QTransform::fromScale(target.width() / source.width(),
                                          target.height() / source.height())
                  * QTransform::fromTranslate(target.left(), target.top());
        // The container's index at 32 gets its top bit set, so save moves the world into the base
        // even when the map is identity.
        save(u32(data, 32) | 0x80000000u, map);
        applyTransform();
        break;
    }
    case BeginContainerNoParams:
        save(u32(data, 0) | 0x80000000u, QTransform());
        applyTransform();
        break;
    case SetWorldTransform:
    case ResetWorldTransform:
    case MultiplyWorldTransform:
    case TranslateWorldTransform:
    case ScaleWorldTransform:
    case RotateWorldTransform:
    case SetPageTransform: transform(type, flags, data); break;
    case ResetClip: m_canvas.resetClip(); break;
    case SetClipRect:
        // The clip rectangle is always read as floats, whatever the compressed flag says.
        outline.addRect(readRect(data, 0, false));
        clip(flags, outline);
        break;
    case SetClipPath:
        if (const auto *path = std::get_if<QPainterPath>(&m_objects[flags & 0x3F]))
            clip(flags, *path);
        break;
    case SetClipRegion:
        if (const auto *region = std::get_if<emfplus::Region>(&m_objects[flags & 0x3F]))
            clip(flags, region->outline);
        break;
    default: break;
    }
}

} // namespace calvenne::render
