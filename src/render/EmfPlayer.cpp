/*
 * Plays an enhanced metafile by walking its records and having a GdiCanvas draw them, either into
 * a new image or onto a painter the caller gives. `play` checks the 88-byte header and derives
 * device pixels per millimetre and the device-space frame the picture covers. It then steps
 * through the records by their size fields, each viewed through a Record. Player::play first
 * charges every record to the canvas budget. Comment records go to the EMF+ player, and other
 * records reach `draw` only while that player reports dual or hands-back drawing. Records change
 * the canvas State and then call mappingChanged so the canvas uses the new mapping.
 */
#include "EmfPlayer.h"

#include "DibImage.h"
#include "EmfPlusPlayer.h"
#include "GdiCanvas.h"
#include "LittleEndian.h"
#include "PlayedPicture.h"

#include <QPainter>

#include <bit>
#include <cmath>
#include <optional>
#include <vector>

namespace calvenne::render {

namespace {

// Record types ([MS-EMF] 2.1.1).
// clang-format off
enum Type : quint32 {
    Header = 1, PolyBezier = 2, Polygon = 3, Polyline = 4, PolyBezierTo = 5, PolylineTo = 6,
    PolyPolyline = 7, PolyPolygon = 8, SetWindowExtEx = 9, SetWindowOrgEx = 10,
    SetViewportExtEx = 11, SetViewportOrgEx = 12, Eof = 14, SetPixelV = 15, SetMapMode = 17,
    SetBkMode = 18, SetPolyFillMode = 19, SetTextAlign = 22, SetTextColor = 24, SetBkColor = 25,
    MoveToEx = 27, ExcludeClipRect = 29, IntersectClipRect = 30, ScaleViewportExtEx = 31,
    ScaleWindowExtEx = 32, SaveDc = 33, RestoreDc = 34, SetWorldTransform = 35,
    ModifyWorldTransform = 36, SelectObject = 37, CreatePen = 38, CreateBrushIndirect = 39,
    DeleteObject = 40, AngleArc = 41, Ellipse = 42, Rectangle = 43, RoundRect = 44, Arc = 45,
    Chord = 46, Pie = 47, LineTo = 54, ArcTo = 55, PolyDraw = 56, BeginPath = 59, EndPath = 60,
    CloseFigure = 61, FillPath = 62, StrokeAndFillPath = 63, StrokePath = 64, SelectClipPath = 67,
    AbortPath = 68, FillRgn = 71, ExtSelectClipRgn = 75, BitBlt = 76, StretchBlt = 77,
    Comment = 70, SetDiBitsToDevice = 80, StretchDiBits = 81, ExtCreateFontIndirectW = 82, ExtTextOutA = 83,
    ExtTextOutW = 84, PolyBezier16 = 85, Polygon16 = 86, Polyline16 = 87, PolyBezierTo16 = 88,
    PolylineTo16 = 89, PolyPolyline16 = 90, PolyPolygon16 = 91, PolyDraw16 = 92,
    CreateMonoBrush = 93, CreateDibPatternBrushPt = 94, ExtCreatePen = 95,
};
// clang-format on

// Text output options.
constexpr quint32 kOpaqueText = 0x02, kGlyphIndexes = 0x10, kPairsOfDx = 0x2000;
// This is the SetBkMode value that makes the background opaque; any other mode leaves it
// transparent.
constexpr quint32 kOpaqueBackground = 2;

// A record's fields: a field beyond the record reads as 0.
class Record {
public:
    // The view does not own its bytes. In `play` they belong to `emf`, which lives longer than
    // every record.
    explicit Record(QByteArrayView data) : m_data(data) {}
    quint32 type() const { return u32(0); }
    qsizetype size() const { return m_data.size(); }
    quint32 u32(qsizetype at) const { return bytes::readU32(m_data, at); }
    qint32 i32(qsizetype at) const { return bytes::readI32(m_data, at); }
    quint8 u8(qsizetype at) const { return bytes::readU8(m_data, at); }
    quint16 u16(qsizetype at) const { return bytes::readU16(m_data, at); }
    // `count` UTF-16 units from `at`, up to the first zero one when asked.
    QString utf16(qsizetype at, qsizetype count, bool zeroEnds = false) const
    {
        QString text;
        // Stops before a unit that would run past the record. With 7 bytes from `at`, three units
        // are read and the odd byte is left.
        for (qsizetype i = 0; i < count && at + i * 2 + 2 <= m_data.size(); ++i) {
            const quint16 unit = u16(at + i * 2);
            if (zeroEnds && unit == 0)
                break;
            text += QChar(unit);
        }
        return text;
    }
    qint16 i16(qsizetype at) const { return bytes::readI16(m_data, at); }
    float f32(qsizetype at) const
    {
        // Reinterprets the raw bits as a float. NaN and infinities become 0 so the transforms
        // built from them stay finite.
        const float value = std::bit_cast<float>(u32(at));
        return std::isfinite(value) ? value : 0.0f;
    }
    QPointF point(qsizetype at) const { return QPointF(i32(at), i32(at + 4)); }
    QPointF point16(qsizetype at) const { return QPointF(i16(at), i16(at + 2)); }
    // Reads a RECTL (left, top, right, bottom). Normalising gives a positive size even for
    // reversed corners: (10,20)-(0,0) becomes 0,0 with size 10×20.
    QRectF box(qsizetype at) const { return QRectF(point(at), point(at + 8)).normalized(); }
    // `count` points from `at`, cut to what the record holds.
    QPolygonF points(qsizetype at, quint32 count, bool sixteenBit) const
    {
        // Each point takes 4 bytes in 16-bit form and 8 bytes otherwise. `room` counts whole
        // points left after `at`, and is 0 when `at` lies past the end. With 40 bytes, `at` 28 and
        // 32-bit points, room is 1.
        const qsizetype step = sixteenBit ? 4 : 8;
        const qsizetype room = std::max<qsizetype>(0, (m_data.size() - at) / step);
        QPolygonF polygon;
        for (qsizetype i = 0; i < std::min<qsizetype>(count, room); ++i)
            polygon << (sixteenBit ? point16(at + i * step) : point(at + i * step));
        return polygon;
    }
    QByteArrayView bytes(quint32 offset, quint32 length) const
    {
        return bytes::slice(m_data, offset, length);
    }

private:
    QByteArrayView m_data;
};

// Reads the records and has the canvas draw what they say.
class Player {
public:
    Player(QPainter &painter, QSize picture, const QTransform &deviceToImage,
           QPointF devicePixelsPerMm)
        : m_canvas(painter, picture, deviceToImage, devicePixelsPerMm), m_plus(m_canvas)
    {
    }

    // Plays a record; false once the picture's budget is spent, and the
    // records after are left out.
    bool play(const Record &record);
    bool cutShort() const { return m_canvas.cutShort(); }

private:
    void draw(const Record &record);
    void polyPolygon(const Record &record, bool sixteenBit, bool closed);
    void polyDraw(const Record &record, bool sixteenBit);
    void text(const Record &record, bool wide);
    void bitmap(const Record &record);
    void createPen(const Record &record);
    void createBrush(const Record &record);
    void createFont(const Record &record);
    void setWorldTransform(const Record &record);
    static QPainterPath regionPath(const Record &record, qsizetype at, quint32 size);
    void comment(const Record &record);

    // Must stay declared before m_plus. Members are built in declaration order, and m_plus is
    // built from a reference to m_canvas.
    GdiCanvas m_canvas;
    EmfPlusPlayer m_plus;
};

void Player::polyPolygon(const Record &record, bool sixteenBit, bool closed)
{
    // The layout is bounds at 8, number of polygons at 24, total points at 28, one point count per
    // polygon from 32, and then the points.
    const quint32 polygons = record.u32(24);
    const quint32 total = record.u32(28);
    // Keeps the per-polygon counts inside the record, which also bounds the loop below and the
    // offset of the points.
    if (polygons > quint32(record.size()) / 4)
        return;
    const QPolygonF all = record.points(32 + qsizetype(polygons) * 4, total, sixteenBit);
    std::vector<QPolygonF> list;
    qsizetype taken = 0;
    for (quint32 i = 0; i < polygons; ++i) {
        // A count is cut to the points still unclaimed. With counts 3 and 5 but only 6 points, the
        // second polygon gets 3. A polygon left with nothing ends the list.
        const qsizetype count = std::min<qsizetype>(record.u32(32 + i * 4), all.size() - taken);
        if (count <= 0)
            break;
        list.push_back(all.mid(taken, count));
        taken += count;
    }
    m_canvas.polyPolygon(list, closed);
}

void Player::polyDraw(const Record &record, bool sixteenBit)
{
    constexpr quint8 kClose = 0x01, kLine = 0x02, kCurve = 0x04, kMove = 0x06;
    // The point types follow straight after the points that fit, one byte per point, so a short
    // record yields fewer types and fewer steps.
    const QPolygonF points = record.points(28, record.u32(24), sixteenBit);
    const qsizetype typesAt = 28 + qsizetype(points.size()) * (sixteenBit ? 4 : 8);
    const QByteArrayView types = record.bytes(quint32(typesAt), quint32(points.size()));
    for (qsizetype i = 0; i < types.size(); ++i) {
        const quint8 type = quint8(types[i]);
        // A move sets both the line and curve bits, so it is tested first. Otherwise 0x06 would be
        // taken as a curve.
        if ((type & kMove) == kMove) {
            m_canvas.moveTo(points[i]);
        } else if (type & kCurve) {
            // A curve segment needs three points: two control points and an end. If fewer remain,
            // the rest is dropped. Otherwise they are drawn on from the current point, and the
            // next two entries are skipped.
            if (i + 2 >= types.size())
                break;
            m_canvas.bezier(points.mid(i, 3), true);
            i += 2;
        } else if (type & kLine) {
            m_canvas.lineTo(points[i]);
        }
        if (type & kClose)
            m_canvas.closeFigure();
    }
}

void Player::text(const Record &record, bool wide)
{
    // EMR_EXTTEXTOUT: bounds, graphics mode, scales, then the text object.
    constexpr qsizetype kText = 36;
    // The text object holds the reference point at 36, the character count at 44, the string
    // offset at 48, the options at 52, the clipping rectangle at 56 and the advances offset at 72.
    const QPointF reference = record.point(kText);
    const quint32 count = record.u32(kText + 8);
    const quint32 offset = record.u32(kText + 12);
    const quint32 options = record.u32(kText + 16);
    const QRectF rectangle = record.box(kText + 20);
    const quint32 dxOffset = record.u32(kText + 36);
    // Text given as glyph indexes is not drawn. The 65536 cap keeps `count * 2` and `count *
    // dxStep` well within 32 bits.
    if (count == 0 || count > 65536 || (options & kGlyphIndexes))
        return;
    const QByteArrayView bytes = record.bytes(offset, wide ? count * 2 : count);
    if (bytes.isEmpty())
        return;
    // 8-bit text is read as Latin-1.
    const QString string =
        wide ? record.utf16(offset, count) : QString::fromLatin1(bytes.data(), bytes.size());
    std::vector<double> advances;
    // With pairs of advances, each entry is 8 bytes with the x advance first, and only that x is
    // kept. The advances are read only when the byte view for the whole array is non-empty.
    const quint32 dxStep = (options & kPairsOfDx) ? 8 : 4;
    if (dxOffset != 0 && !record.bytes(dxOffset, count * dxStep).isEmpty()) {
        for (quint32 i = 0; i < count; ++i)
            advances.push_back(record.i32(qsizetype(dxOffset + i * dxStep)));
    }
    m_canvas.text(reference, string, advances,
                  (options & kOpaqueText) ? std::optional<QRectF>(rectangle) : std::nullopt);
}

void Player::bitmap(const Record &record)
{
    QRectF target, source;
    quint32 rop = 0, bmiOffset = 0, bmiSize = 0, bitsOffset = 0, bitsSize = 0;
    switch (record.type()) {
    case StretchDiBits:
        // StretchDiBits takes the destination corner from 24 and 28 but the destination size from
        // 72 and 76. The source rectangle sits at 32–44, the bitmap fields at 48–60 and the raster
        // operation at 68.
        target = QRectF(record.i32(24), record.i32(28), record.i32(72), record.i32(76));
        source = QRectF(record.i32(32), record.i32(36), record.i32(40), record.i32(44));
        bmiOffset = record.u32(48), bmiSize = record.u32(52);
        bitsOffset = record.u32(56), bitsSize = record.u32(60);
        rop = record.u32(68);
        break;
    case SetDiBitsToDevice:
        // SetDiBitsToDevice does not stretch: the source and target share one size, and no raster
        // operation is read, so `rop` stays 0.
        target = QRectF(record.i32(24), record.i32(28), record.i32(40), record.i32(44));
        source = QRectF(record.i32(32), record.i32(36), record.i32(40), record.i32(44));
        bmiOffset = record.u32(48), bmiSize = record.u32(52);
        bitsOffset = record.u32(56), bitsSize = record.u32(60);
        break;
    case BitBlt:
    case StretchBlt:
        // BitBlt copies a source the same size as the target from 44 and 48. StretchBlt reads its
        // own source size at 100 and 104. Both find the bitmap fields at 84–96.
        target = QRectF(record.i32(24), record.i32(28), record.i32(32), record.i32(36));
        rop = record.u32(40);
        source = QRectF(record.i32(44), record.i32(48), record.i32(32), record.i32(36));
        bmiOffset = record.u32(84), bmiSize = record.u32(88);
        bitsOffset = record.u32(92), bitsSize = record.u32(96);
        if (record.type() == StretchBlt)
            source.setSize(QSizeF(record.i32(100), record.i32(104)));
        break;
    default: return;
    }
    // With no bitmap header, the raster operation alone paints the target rectangle.
    if (bmiSize == 0) {
        m_canvas.paintRectangle(target, rop);
        return;
    }
    // Copies without a raster operation of their own copy.
    if (record.type() != SetDiBitsToDevice && !GdiCanvas::copiesSource(rop))
        return;
    // The budget is charged with the pixel count the header claims before anything is decoded.
    if (!m_canvas.takePixels(dibPixels(record.bytes(bmiOffset, bmiSize))))
        return;
    const QImage image =
        dibImage(record.bytes(bmiOffset, bmiSize), record.bytes(bitsOffset, bitsSize));
    if (image.isNull())
        return;
    QRectF from = source.normalized();
    // A bitmap stored bottom row first counts its source rows from the
    // bottom.
    if (record.type() != BitBlt && record.type() != StretchBlt && record.i32(bmiOffset + 8) > 0)
        from.moveTop(image.height() - from.bottom());
    m_canvas.image(target, GdiCanvas::sourceAsDrawn(image, rop), from);
}

void Player::createPen(const Record &r)
{
    const bool extended = r.type() == ExtCreatePen;
    // CreatePen holds the style at 12, the width at 16 (signed) and the colour at 24. ExtCreatePen
    // holds its pen fields later, at 28, 32 (unsigned) and 40, after four fields that locate a
    // bitmap.
    QPen pen = GdiCanvas::pen(r.u32(extended ? 28 : 12), extended ? r.u32(32) : r.i32(16),
                              GdiCanvas::colour(r.u32(extended ? 40 : 24)));
    if (extended && r.u32(36) == 1) // a null brush draws nothing
        pen.setStyle(Qt::NoPen);
    m_canvas.setObject(r.u32(8), pen);
}

void Player::createBrush(const Record &r)
{
    if (r.type() != CreateBrushIndirect) {
        // Both pattern brushes place the bitmap header by offset and size at 16 and 20, and the
        // pixels at 24 and 28. The header's pixel count is charged first.
        if (!m_canvas.takePixels(dibPixels(r.bytes(r.u32(16), r.u32(20)))))
            return;
        const QImage pattern =
            dibImage(r.bytes(r.u32(16), r.u32(20)), r.bytes(r.u32(24), r.u32(28)));
        // A pattern that cannot be read becomes a plain grey brush, so later fills with this
        // object still draw.
        m_canvas.setObject(r.u32(8), pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern));
        return;
    }
    // CreateBrushIndirect holds the style at 12, the colour at 16 and the hatch at 20.
    m_canvas.setObject(r.u32(8),
                       GdiCanvas::brush(r.u32(12), GdiCanvas::colour(r.u32(16)), r.u32(20)));
}

void Player::createFont(const Record &r)
{
    GdiFont font;
    // The font description starts at 12: height, width, escapement and orientation, then weight at
    // 28, one-byte flags at 32–35, and the face name at 40, up to 32 UTF-16 units.
    font.height = r.i32(12);
    font.escapement = r.i32(20);
    // A weight of 600 or more counts as bold.
    font.bold = r.i32(28) >= 600;
    font.italic = r.u8(32) != 0;
    font.underline = r.u8(33) != 0;
    font.strikeOut = r.u8(34) != 0;
    font.charset = r.u8(35);
    font.face = r.utf16(40, 32, true);
    m_canvas.setObject(r.u32(8), font);
}

void Player::setWorldTransform(const Record &r)
{
    // Six floats taken in order as m11, m12, m21, m22, dx and dy. SetWorldTransform is handled as
    // mode 4, "set".
    const QTransform given(r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28));
    QTransform &world = m_canvas.state().world;
    switch (r.type() == SetWorldTransform ? 4 : r.u32(32)) {
    case 1: world = QTransform(); break;  // identity
    // With QTransform's row-vector order, `given * world` applies `given` to a point before the
    // current world transform, and `world * given` applies it after.
    case 2: world = given * world; break; // left multiply
    case 3: world = world * given; break; // right multiply
    case 4: world = given; break;         // set
    default: break;
    }
    m_canvas.mappingChanged();
}

QPainterPath Player::regionPath(const Record &record, qsizetype at, quint32 size)
{
    // RegionData: a 32-byte header with the count of rectangles, then them.
    QPainterPath path;
    const quint32 count = record.u32(at + 8);
    // The count is trusted only as far as `size` allows: with a size of 64, rectangles end at
    // bytes 48 and 64, and a third, ending at 80, is not read.
    for (quint32 i = 0; i < count && 32 + (i + 1) * 16 <= size; ++i)
        path.addRect(record.box(at + 32 + qsizetype(i) * 16));
    return path;
}

// A metafile whose EMF+ records draw it alone keeps only what those
// records hand back to be drawn in its own; one that draws it twice over
// (its own records for programs without EMF+) is drawn from its own.
void Player::comment(const Record &record)
{
    constexpr quint32 kEmfPlus = 0x2B464D45;
    const quint32 size = record.u32(8);
    // The data size at 8 counts the identifier at 12, so the EMF+ records are `size - 4` bytes
    // from 16. The size check keeps that subtraction from wrapping.
    if (size < 4 || record.u32(12) != kEmfPlus)
        return;
    m_plus.play(record.bytes(16, size - 4));
    // The EMF+ player works on the same canvas, so the mapping is recomputed before the metafile's
    // own records draw again.
    if (m_plus.dual() || m_plus.handsBack())
        m_canvas.mappingChanged();
}

bool Player::play(const Record &record)
{
    // Each record is charged to the budget first, including comments and records that end up not
    // drawn.
    if (!m_canvas.takeRecord())
        return false;
    if (record.type() == Comment)
        comment(record);
    else if (m_plus.dual() || m_plus.handsBack())
        draw(record);
    return !m_canvas.cutShort();
}

void Player::draw(const Record &r)
{
    GdiCanvas::State &state = m_canvas.state();
    switch (r.type()) {
    case SetWindowExtEx:
        state.windowExtent = QSizeF(r.i32(8), r.i32(12));
        m_canvas.mappingChanged();
        break;
    case SetWindowOrgEx:
        state.windowOrigin = r.point(8);
        m_canvas.mappingChanged();
        break;
    case SetViewportExtEx:
        state.viewportExtent = QSizeF(r.i32(8), r.i32(12));
        m_canvas.mappingChanged();
        break;
    case SetViewportOrgEx:
        state.viewportOrigin = r.point(8);
        m_canvas.mappingChanged();
        break;
    case ScaleViewportExtEx:
    case ScaleWindowExtEx: {
        // Zero denominators leave the extent as it is. Otherwise each side is scaled by num / den:
        // a width of 1000 with 1 / 2 becomes 500.
        if (r.i32(12) == 0 || r.i32(20) == 0)
            break;
        QSizeF &extent = r.type() == ScaleWindowExtEx ? state.windowExtent : state.viewportExtent;
        extent =
            QSizeF(extent.width() * r.i32(8) / r.i32(12), extent.height() * r.i32(16) / r.i32(20));
        m_canvas.mappingChanged();
        break;
    }
    case SetMapMode:
        state.mapMode = r.i32(8);
        m_canvas.mappingChanged();
        break;
    case SetWorldTransform:
    case ModifyWorldTransform: setWorldTransform(r); break;
    case SaveDc: m_canvas.save(); break;
    // A negative count goes back that many states; others are not used.
    case RestoreDc: m_canvas.restore(std::max(1, -r.i32(8))); break;
    case SetBkMode: state.opaqueBackground = r.u32(8) == kOpaqueBackground; break;
    // Mode 2 is winding fill; any other value gives alternate (odd-even) fill.
    case SetPolyFillMode: state.fillRule = r.u32(8) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
    case SetTextAlign: state.textAlign = r.u32(8); break;
    case SetTextColor: state.textColour = GdiCanvas::colour(r.u32(8)); break;
    case SetBkColor: state.backgroundColour = GdiCanvas::colour(r.u32(8)); break;
    case IntersectClipRect: m_canvas.intersectClip(r.box(8)); break;
    case ExcludeClipRect: m_canvas.excludeClip(r.box(8)); break;
    case ExtSelectClipRgn: {
        constexpr quint32 kAnd = 1, kCopy = 5;
        // Modes 1 and 5 combine with or replace the clip. An empty region with mode 5 removes the
        // clip. Every other combination is ignored.
        const quint32 size = r.u32(8), mode = r.u32(12);
        if (size == 0 && mode == kCopy)
            m_canvas.resetClip();
        else if (size != 0 && (mode == kCopy || mode == kAnd))
            m_canvas.clipToDeviceRegion(regionPath(r, 16, size), mode == kCopy);
        break;
    }
    case CreatePen:
    case ExtCreatePen: createPen(r); break;
    case CreateBrushIndirect:
    case CreateMonoBrush:
    case CreateDibPatternBrushPt: createBrush(r); break;
    case ExtCreateFontIndirectW: createFont(r); break;
    case SelectObject: m_canvas.selectObject(r.u32(8)); break;
    case DeleteObject: m_canvas.deleteObject(r.u32(8)); break;
    case MoveToEx: m_canvas.moveTo(r.point(8)); break;
    case LineTo: m_canvas.lineTo(r.point(8)); break;
    case SetPixelV: m_canvas.setPixel(r.point(8), GdiCanvas::colour(r.u32(16))); break;
    case Rectangle: m_canvas.rectangle(r.box(8)); break;
    case Ellipse: m_canvas.ellipse(r.box(8)); break;
    case RoundRect: m_canvas.roundRectangle(r.box(8), QSizeF(r.i32(24), r.i32(28))); break;
    case Arc: m_canvas.arc(r.box(8), r.point(24), r.point(32), 0); break;
    case Chord: m_canvas.arc(r.box(8), r.point(24), r.point(32), 1); break;
    case Pie: m_canvas.arc(r.box(8), r.point(24), r.point(32), 2); break;
    case Polygon:
    case Polygon16:
    case Polyline:
    case Polyline16:
        // The layout is bounds at 8, count at 24 and points from 28. The 16-bit types read their
        // points in 16-bit form, and polygons close while polylines stay open.
        m_canvas.polyline(r.points(28, r.u32(24), r.type() == Polygon16 || r.type() == Polyline16),
                          r.type() == Polygon || r.type() == Polygon16);
        break;
    case PolyPolygon: polyPolygon(r, false, true); break;
    case PolyPolygon16: polyPolygon(r, true, true); break;
    case PolyPolyline: polyPolygon(r, false, false); break;
    case PolyPolyline16: polyPolygon(r, true, false); break;
    case PolyBezier: m_canvas.bezier(r.points(28, r.u32(24), false), false); break;
    case PolyBezier16: m_canvas.bezier(r.points(28, r.u32(24), true), false); break;
    case PolyBezierTo: m_canvas.bezier(r.points(28, r.u32(24), false), true); break;
    case PolyBezierTo16: m_canvas.bezier(r.points(28, r.u32(24), true), true); break;
    case PolylineTo: m_canvas.polylineTo(r.points(28, r.u32(24), false)); break;
    case PolylineTo16: m_canvas.polylineTo(r.points(28, r.u32(24), true)); break;
    case PolyDraw: polyDraw(r, false); break;
    case PolyDraw16: polyDraw(r, true); break;
    case BeginPath: m_canvas.beginPath(); break;
    case EndPath: m_canvas.endPath(); break;
    case AbortPath: m_canvas.abortPath(); break;
    case CloseFigure: m_canvas.closeFigure(); break;
    case FillPath: m_canvas.drawPath(true, false); break;
    case StrokePath: m_canvas.drawPath(false, true); break;
    case StrokeAndFillPath: m_canvas.drawPath(true, true); break;
    // Mode 5 replaces the clip with the path; every other mode is passed as false.
    case SelectClipPath: m_canvas.clipToPath(r.u32(8) == 5); break;
    case FillRgn: {
        // The layout is region size at 24, brush handle at 28 and region from 32. The named brush
        // is selected only so it can be read, and the brush that was selected before is put back
        // afterwards.
        const QBrush saved = state.brush;
        m_canvas.selectObject(r.u32(28));
        m_canvas.fillDeviceRegion(regionPath(r, 32, r.u32(24)), state.brush);
        state.brush = saved;
        break;
    }
    case BitBlt:
    case StretchBlt:
    case StretchDiBits:
    case SetDiBitsToDevice: bitmap(r); break;
    case ExtTextOutW: text(r, true); break;
    case ExtTextOutA: text(r, false); break;
    default: break;
    }
}

// Plays the metafile into a picture of its own or `onto` a painter;
// nothing for bytes that are not a metafile.
std::optional<QImage> play(const QByteArray &emf, QSize size, const PlayOnto *onto, bool *cutShort)
{
    constexpr quint32 kSignature = 0x464D4520; // " EMF"
    // The view is capped at 88 bytes so the header reads stay inside the data. Shorter data is
    // then rejected.
    const Record header(QByteArrayView(emf).first(std::min<qsizetype>(emf.size(), 88)));
    if (emf.size() < 88 || header.type() != Header || header.u32(40) != kSignature)
        return {};
    const QRectF bounds = QRectF(header.point(8), header.point(16)).normalized();
    const QRectF frame = QRectF(header.point(24), header.point(32)).normalized(); // 0.01 mm
    const QSizeF devicePixels(header.i32(72), header.i32(76));
    const QSizeF deviceMillimetres(header.i32(80), header.i32(84));
    // Without a usable device size, 96 pixels per inch is assumed, about 3.78 per millimetre. A
    // frame of 0–2540 hundredths of a millimetre is then 96 device units wide and one inch.
    QPointF pixelsPerMm(96 / 25.4, 96 / 25.4);
    if (devicePixels.width() > 0 && devicePixels.height() > 0 && deviceMillimetres.width() > 0
        && deviceMillimetres.height() > 0)
        pixelsPerMm = QPointF(devicePixels.width() / deviceMillimetres.width(),
                              devicePixels.height() / deviceMillimetres.height());

    // The picture covers the frame, in device units.
    QRectF deviceFrame(frame.left() / 100 * pixelsPerMm.x(), frame.top() / 100 * pixelsPerMm.y(),
                       frame.width() / 100 * pixelsPerMm.x(),
                       frame.height() / 100 * pixelsPerMm.y());
    QSizeF inches(frame.width() / 2540, frame.height() / 2540);
    // If the frame gives no area, the bounds are used instead. One is added to each side because
    // they include their last pixel, and 96 units count as an inch: bounds 0–99 give 100 units.
    if (deviceFrame.width() <= 0 || deviceFrame.height() <= 0) {
        deviceFrame = bounds.adjusted(0, 0, 1, 1);
        inches = QSizeF(deviceFrame.width() / 96, deviceFrame.height() / 96);
    }
    // A metafile with no area, or with sizes too large to be finite, is not played.
    if (deviceFrame.width() <= 0 || deviceFrame.height() <= 0 || !std::isfinite(inches.width())
        || !std::isfinite(inches.height()))
        return {};
    const QSize picture = playedSize(inches, size);
    return playPicture(picture, onto, [&](QPainter &painter) {
        Player player(painter, picture, frameOnto(deviceFrame, picture), pixelsPerMm);
        // Every record moves at least 8 bytes on, so the loop ends.
        qsizetype at = 0;
        while (bytes::holds(emf, at, 8)) {
            const quint32 recordSize = bytes::readU32(emf, at + 4);
            // A size below 8, or one running past the data, ends playback at that record.
            if (recordSize < 8 || recordSize > quint64(emf.size() - at))
                break;
            const Record record(QByteArrayView(emf).sliced(at, recordSize));
            if (record.type() == Eof || !player.play(record))
                break;
            at += recordSize;
        }
        // `cutShort` is optional. When it is given, it reports whether the budget ran out.
        if (cutShort)
            *cutShort = player.cutShort();
    });
}

} // namespace

QImage EmfPlayer::render(const QByteArray &emf, QSize size, bool *cutShort)
{
    // Data that is not a metafile gives a null image.
    return play(emf, size, nullptr, cutShort).value_or(QImage());
}

bool EmfPlayer::paint(const PlayOnto &onto, const QByteArray &emf, QSize size, bool *cutShort)
{
    // Returns false only when the data is not a metafile; a picture whose budget ran out still
    // returns true.
    return play(emf, size, &onto, cutShort).has_value();
}

} // namespace calvenne::render
