#include "EmfPlayer.h"

#include "DibImage.h"
#include "FontMapper.h"
#include "SymbolFonts.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtEndian>
#include <QtMath>

#include <cmath>
#include <cstring>
#include <optional>
#include <variant>
#include <vector>

namespace calvenne {

namespace {

constexpr int kMaxSide = 2048;
// Pixels of the picture per inch of the metafile's frame, before kMaxSide.
constexpr double kPixelsPerInch = 192;
// More objects than any program makes; a crafted count cannot grow the table.
constexpr quint32 kMaxObjects = 65536;
// Saved states deeper than this are not kept.
constexpr std::size_t kMaxSavedStates = 1024;

// Record types ([MS-EMF] 2.1.1).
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
    SetDiBitsToDevice = 80, StretchDiBits = 81, ExtCreateFontIndirectW = 82, ExtTextOutA = 83,
    ExtTextOutW = 84, PolyBezier16 = 85, Polygon16 = 86, Polyline16 = 87, PolyBezierTo16 = 88,
    PolylineTo16 = 89, PolyPolyline16 = 90, PolyPolygon16 = 91, PolyDraw16 = 92,
    CreateMonoBrush = 93, CreateDibPatternBrushPt = 94, ExtCreatePen = 95,
};

enum MapMode { Text = 1, LoMetric, HiMetric, LoEnglish, HiEnglish, Twips, Isotropic, Anisotropic };

// Text alignment and output options.
constexpr quint32 kUpdateCurrentPosition = 0x01;
constexpr quint32 kHorizontalAlign = 0x06, kAlignRight = 0x02, kAlignCentre = 0x06;
constexpr quint32 kVerticalAlign = 0x18, kAlignBottom = 0x08, kAlignBaseline = 0x18;
constexpr quint32 kOpaqueText = 0x02, kGlyphIndexes = 0x10, kPairsOfDx = 0x2000;
constexpr quint32 kOpaqueBackground = 2;
constexpr quint32 kSymbolCharset = 2;

// Raster operations drawn as copies, and those that fill with a colour.
constexpr quint32 kSourceCopy = 0x00CC0020, kSourcePaint = 0x00EE0086, kMergeCopy = 0x00C000CA,
                  kPatternCopy = 0x00F00021, kBlackness = 0x00000042, kWhiteness = 0x00FF0062;

QColor colourOf(quint32 colourRef)
{
    return QColor(int(colourRef & 0xFF), int((colourRef >> 8) & 0xFF),
                  int((colourRef >> 16) & 0xFF));
}

// A record's bytes with bounds-checked reads: a field beyond the record
// reads as 0.
class Record {
public:
    explicit Record(QByteArrayView data) : m_data(data) {}
    quint32 type() const { return u32(0); }
    qsizetype size() const { return m_data.size(); }
    quint32 u32(qsizetype at) const
    {
        return at >= 0 && at + 4 <= m_data.size() ? qFromLittleEndian<quint32>(m_data.data() + at)
                                                  : 0;
    }
    qint32 i32(qsizetype at) const { return qint32(u32(at)); }
    quint8 u8(qsizetype at) const
    {
        return at >= 0 && at < m_data.size() ? quint8(m_data[at]) : 0;
    }
    quint16 u16(qsizetype at) const { return quint16(i16(at)); }
    // `count` UTF-16 units from `at`, up to the first zero one when asked.
    QString utf16(qsizetype at, qsizetype count, bool zeroEnds = false) const
    {
        QString text;
        for (qsizetype i = 0; i < count && at + i * 2 + 2 <= m_data.size(); ++i) {
            const quint16 unit = u16(at + i * 2);
            if (zeroEnds && unit == 0)
                break;
            text += QChar(unit);
        }
        return text;
    }
    qint16 i16(qsizetype at) const
    {
        return at >= 0 && at + 2 <= m_data.size() ? qFromLittleEndian<qint16>(m_data.data() + at)
                                                  : 0;
    }
    float f32(qsizetype at) const
    {
        const quint32 bits = u32(at);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return std::isfinite(value) ? value : 0.0f;
    }
    QPointF point(qsizetype at) const { return QPointF(i32(at), i32(at + 4)); }
    QPointF point16(qsizetype at) const { return QPointF(i16(at), i16(at + 2)); }
    QRectF box(qsizetype at) const
    {
        return QRectF(point(at), point(at + 8)).normalized();
    }
    // `count` points from `at`, cut to what the record holds.
    QPolygonF points(qsizetype at, quint32 count, bool sixteenBit) const
    {
        const qsizetype step = sixteenBit ? 4 : 8;
        const qsizetype room = std::max<qsizetype>(0, (m_data.size() - at) / step);
        QPolygonF polygon;
        for (qsizetype i = 0; i < std::min<qsizetype>(count, room); ++i)
            polygon << (sixteenBit ? point16(at + i * step) : point(at + i * step));
        return polygon;
    }
    QByteArrayView bytes(quint32 offset, quint32 length) const
    {
        if (offset > quint32(m_data.size()) || length > quint32(m_data.size()) - offset)
            return {};
        return m_data.sliced(offset, length);
    }

private:
    QByteArrayView m_data;
};

struct Font {
    qint32 height = 0;
    qint32 escapement = 0;   // tenths of a degree, counter-clockwise
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool symbolCharset = false;
    QString face;
};

using Object = std::variant<std::monostate, QPen, QBrush, Font>;

// What the metafile's device context holds; SaveDC keeps a copy.
struct State {
    QTransform world;
    int mapMode = MapMode::Text;
    QPointF windowOrigin, viewportOrigin;
    QSizeF windowExtent{1, 1}, viewportExtent{1, 1};
    QPen pen{QColor(Qt::black), 0};
    QBrush brush{Qt::white};
    Font font;
    QColor textColour = Qt::black;
    QColor backgroundColour = Qt::white;
    bool opaqueBackground = true;
    quint32 textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF position;
};

class Player {
public:
    Player(QPainter &painter, const QTransform &deviceToImage, QPointF devicePixelsPerMm)
        : m_painter(painter), m_deviceToImage(deviceToImage), m_pixelsPerMm(devicePixelsPerMm)
    {
        m_painter.setTransform(m_deviceToImage);
    }

    void play(const Record &record);

private:
    QTransform pageToDevice() const;
    void updateTransform()
    {
        m_painter.setTransform(m_state.world * pageToDevice() * m_deviceToImage);
    }
    void select(quint32 index);
    void addObject(quint32 index, Object object);
    void drawShape(const QPainterPath &path, bool fill);
    void addToPath(const QPainterPath &path);
    void polygon(const Record &record, bool sixteenBit, bool closed);
    void polyPolygon(const Record &record, bool sixteenBit, bool closed);
    void polyBezier(const Record &record, bool sixteenBit, bool fromPosition);
    void polylineTo(const Record &record, bool sixteenBit);
    void polyDraw(const Record &record, bool sixteenBit);
    void arc(const Record &record, int kind);
    void text(const Record &record, bool wide);
    void bitmap(const Record &record);
    void regionClip(const Record &record);
    QPainterPath regionPath(const Record &record, qsizetype at, quint32 size) const;

    QPainter &m_painter;
    QTransform m_deviceToImage;
    QPointF m_pixelsPerMm;
    State m_state;
    std::vector<State> m_saved;
    std::vector<Object> m_objects;
    std::optional<QPainterPath> m_path;   // being built between BeginPath and EndPath
    bool m_buildingPath = false;
};

QTransform Player::pageToDevice() const
{
    double sx = 1, sy = 1;
    const auto metric = [&](double mmPerUnit) {
        sx = m_pixelsPerMm.x() * mmPerUnit;
        sy = -m_pixelsPerMm.y() * mmPerUnit;   // these modes count y upwards
    };
    switch (m_state.mapMode) {
    case LoMetric: metric(0.1); break;
    case HiMetric: metric(0.01); break;
    case LoEnglish: metric(0.254); break;
    case HiEnglish: metric(0.0254); break;
    case Twips: metric(25.4 / 1440); break;
    case Isotropic:
    case Anisotropic:
        if (m_state.windowExtent.width() != 0 && m_state.windowExtent.height() != 0) {
            sx = m_state.viewportExtent.width() / m_state.windowExtent.width();
            sy = m_state.viewportExtent.height() / m_state.windowExtent.height();
            if (m_state.mapMode == Isotropic) {
                const double scale = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(scale, sx);
                sy = std::copysign(scale, sy);
            }
        }
        break;
    default: break;
    }
    return QTransform(sx, 0, 0, sy, m_state.viewportOrigin.x() - m_state.windowOrigin.x() * sx,
                      m_state.viewportOrigin.y() - m_state.windowOrigin.y() * sy);
}

void Player::addObject(quint32 index, Object object)
{
    if (index == 0 || index >= kMaxObjects)
        return;
    if (index >= m_objects.size())
        m_objects.resize(index + 1);
    m_objects[index] = std::move(object);
}

void Player::select(quint32 index)
{
    // Stock objects.
    if (index & 0x80000000) {
        switch (index & 0x7FFFFFFF) {
        case 0: m_state.brush = QBrush(Qt::white); break;
        case 1: m_state.brush = QBrush(QColor(0xC0, 0xC0, 0xC0)); break;
        case 2: m_state.brush = QBrush(QColor(0x80, 0x80, 0x80)); break;
        case 3: m_state.brush = QBrush(QColor(0x40, 0x40, 0x40)); break;
        case 4: m_state.brush = QBrush(Qt::black); break;
        case 5: m_state.brush = QBrush(Qt::NoBrush); break;
        case 6: m_state.pen = QPen(QColor(Qt::white), 0); break;
        case 7: m_state.pen = QPen(QColor(Qt::black), 0); break;
        case 8: m_state.pen = QPen(Qt::NoPen); break;
        case 10: case 11: case 12: case 13: case 14: case 16: case 17:
            m_state.font = Font();
            break;
        default: break;
        }
        return;
    }
    if (index >= m_objects.size())
        return;
    const Object &object = m_objects[index];
    if (const auto *pen = std::get_if<QPen>(&object))
        m_state.pen = *pen;
    else if (const auto *brush = std::get_if<QBrush>(&object))
        m_state.brush = *brush;
    else if (const auto *font = std::get_if<Font>(&object))
        m_state.font = *font;
}

void Player::addToPath(const QPainterPath &path)
{
    if (!m_path)
        m_path.emplace();
    m_path->addPath(path);
}

void Player::drawShape(const QPainterPath &path, bool fill)
{
    if (m_buildingPath) {
        addToPath(path);
        return;
    }
    if (fill && m_state.brush.style() != Qt::NoBrush)
        m_painter.fillPath(path, m_state.brush);
    if (m_state.pen.style() != Qt::NoPen)
        m_painter.strokePath(path, m_state.pen);
}

void Player::polygon(const Record &record, bool sixteenBit, bool closed)
{
    const QPolygonF points = record.points(28, record.u32(24), sixteenBit);
    if (points.isEmpty())
        return;
    QPainterPath path;
    path.setFillRule(m_state.fillRule);
    path.addPolygon(points);
    if (closed)
        path.closeSubpath();
    drawShape(path, closed);
}

void Player::polyPolygon(const Record &record, bool sixteenBit, bool closed)
{
    const quint32 polygons = record.u32(24);
    const quint32 total = record.u32(28);
    if (polygons > quint32(record.size()) / 4)
        return;
    qsizetype at = 32 + qsizetype(polygons) * 4;
    const QPolygonF all = record.points(at, total, sixteenBit);
    QPainterPath path;
    path.setFillRule(m_state.fillRule);
    qsizetype taken = 0;
    for (quint32 i = 0; i < polygons; ++i) {
        const qsizetype count = std::min<qsizetype>(record.u32(32 + i * 4), all.size() - taken);
        if (count <= 0)
            break;
        path.addPolygon(all.mid(taken, count));
        if (closed)
            path.closeSubpath();
        taken += count;
    }
    drawShape(path, closed);
}

// Curves of three points each: control, control, end; from the current
// position, or from the first point given.
void Player::polyBezier(const Record &record, bool sixteenBit, bool fromPosition)
{
    const QPolygonF points = record.points(28, record.u32(24), sixteenBit);
    if (!fromPosition && points.isEmpty())
        return;
    const bool continuesPath = m_buildingPath && fromPosition;
    if (continuesPath && !m_path) {
        m_path.emplace();
        m_path->moveTo(m_state.position);
    }
    QPainterPath own(fromPosition ? m_state.position : points[0]);
    QPainterPath &path = continuesPath ? *m_path : own;
    for (qsizetype at = fromPosition ? 0 : 1; at + 2 < points.size(); at += 3)
        path.cubicTo(points[at], points[at + 1], points[at + 2]);
    m_state.position = path.currentPosition();
    if (!continuesPath)
        drawShape(own, false);
}

void Player::polylineTo(const Record &record, bool sixteenBit)
{
    const QPolygonF points = record.points(28, record.u32(24), sixteenBit);
    if (points.isEmpty())
        return;
    if (m_buildingPath) {
        if (!m_path) {
            m_path.emplace();
            m_path->moveTo(m_state.position);
        }
        for (const QPointF &point : points)
            m_path->lineTo(point);
    } else {
        QPainterPath path(m_state.position);
        for (const QPointF &point : points)
            path.lineTo(point);
        drawShape(path, false);
    }
    m_state.position = points.back();
}

void Player::polyDraw(const Record &record, bool sixteenBit)
{
    constexpr quint8 kClose = 0x01, kLine = 0x02, kCurve = 0x04, kMove = 0x06;
    const quint32 count = record.u32(24);
    const QPolygonF points = record.points(28, count, sixteenBit);
    const qsizetype typesAt = 28 + qsizetype(points.size()) * (sixteenBit ? 4 : 8);
    const QByteArrayView types = record.bytes(quint32(typesAt), quint32(points.size()));
    QPainterPath path(m_state.position);
    for (qsizetype i = 0; i < types.size(); ++i) {
        const quint8 type = quint8(types[i]);
        if ((type & kMove) == kMove) {
            path.moveTo(points[i]);
        } else if (type & kCurve) {
            if (i + 2 >= types.size())
                break;
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
            i += 2;
        } else if (type & kLine) {
            path.lineTo(points[i]);
        }
        if (type & kClose)
            path.closeSubpath();
    }
    m_state.position = path.currentPosition();
    drawShape(path, false);
}

// Arc (0), chord (1) or pie (2): the part of the ellipse in the box from
// where the line to the first point leaves it to where the line to the
// second does, counter-clockwise.
void Player::arc(const Record &record, int kind)
{
    const QRectF box = record.box(8);
    if (box.isEmpty())
        return;
    const QPointF centre = box.center();
    const auto angleOf = [&](const QPointF &point) {
        return qRadiansToDegrees(std::atan2(-(point.y() - centre.y()) / box.height(),
                                            (point.x() - centre.x()) / box.width()));
    };
    const double start = angleOf(record.point(24));
    double sweep = angleOf(record.point(32)) - start;
    if (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    if (kind == 2)
        path.moveTo(centre);
    else
        path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    if (kind != 0)
        path.closeSubpath();
    drawShape(path, kind != 0);
}

void Player::text(const Record &record, bool wide)
{
    // EMR_EXTTEXTOUT: bounds, graphics mode, scales, then the text object.
    constexpr qsizetype kText = 36;
    const QPointF reference = record.point(kText);
    const quint32 count = record.u32(kText + 8);
    const quint32 offset = record.u32(kText + 12);
    const quint32 options = record.u32(kText + 16);
    const QRectF rectangle = record.box(kText + 20);
    const quint32 dxOffset = record.u32(kText + 36);
    if (count == 0 || count > 65536 || (options & kGlyphIndexes))
        return;
    const QByteArrayView bytes = record.bytes(offset, wide ? count * 2 : count);
    if (bytes.isEmpty())
        return;
    QString string = wide ? record.utf16(offset, count)
                          : QString::fromLatin1(bytes.data(), bytes.size());
    if (m_state.font.symbolCharset || SymbolFonts::isSymbolFont(m_state.font.face))
        string = SymbolFonts::toUnicode(string, SymbolFonts::isSymbolFont(m_state.font.face)
                                                    ? m_state.font.face
                                                    : QStringLiteral("Symbol"));
    std::vector<double> advances;
    const quint32 dxStep = (options & kPairsOfDx) ? 8 : 4;
    if (dxOffset != 0 && !record.bytes(dxOffset, count * dxStep).isEmpty()) {
        for (quint32 i = 0; i < count; ++i)
            advances.push_back(record.i32(qsizetype(dxOffset + i * dxStep)));
    }

    const QTransform toImage = m_painter.transform();
    if ((options & kOpaqueText) && !rectangle.isEmpty())
        m_painter.fillRect(rectangle, m_state.backgroundColour);
    const QPointF origin =
        (m_state.textAlign & kUpdateCurrentPosition) ? m_state.position : reference;
    const QPointF at = toImage.map(origin);
    const double scaleX = QLineF(toImage.map(QPointF(0, 0)), toImage.map(QPointF(1, 0))).length();
    const double scaleY = QLineF(toImage.map(QPointF(0, 0)), toImage.map(QPointF(0, 1))).length();

    // Letters are drawn in the picture's pixels, so that a mapping that
    // turns y upwards does not mirror them.
    QFont font;
    font.setFamilies(FontMapper::familiesFor(m_state.font.face));
    font.setBold(m_state.font.bold);
    font.setItalic(m_state.font.italic);
    font.setUnderline(m_state.font.underline);
    font.setStrikeOut(m_state.font.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    const double pixelsPerPoint = m_painter.device()->logicalDpiY() / 72.0;
    double pixels = std::abs(m_state.font.height) * scaleY;
    if (pixels < 0.5)
        pixels = 12 * scaleY;
    font.setPointSizeF(std::max(0.5, pixels / pixelsPerPoint));
    if (m_state.font.height > 0) {
        // A positive height is the letters' cell, ascent and descent, not
        // their size.
        const QFontMetricsF cell(font, m_painter.device());
        if (cell.height() > 0)
            font.setPointSizeF(std::max(0.5, pixels * pixels / cell.height() / pixelsPerPoint));
    }
    const QFontMetricsF metrics(font, m_painter.device());
    double width = 0;
    for (double advance : advances)
        width += advance * scaleX;
    if (advances.empty())
        width = metrics.horizontalAdvance(string);
    double x = 0;
    switch (m_state.textAlign & kHorizontalAlign) {
    case kAlignRight: x = -width; break;
    case kAlignCentre: x = -width / 2; break;
    default: break;
    }
    double y = metrics.ascent();
    switch (m_state.textAlign & kVerticalAlign) {
    case kAlignBaseline: y = 0; break;
    case kAlignBottom: y = -metrics.descent(); break;
    default: break;
    }

    m_painter.save();
    m_painter.resetTransform();
    m_painter.translate(at);
    m_painter.rotate(-m_state.font.escapement / 10.0);
    if (m_state.opaqueBackground && !(options & kOpaqueText))
        m_painter.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()),
                           m_state.backgroundColour);
    m_painter.setFont(font);
    m_painter.setPen(m_state.textColour);
    if (advances.empty()) {
        m_painter.drawText(QPointF(x, y), string);
    } else {
        double along = x;
        for (qsizetype i = 0; i < string.size(); ++i) {
            // A surrogate pair is one character with one advance.
            const qsizetype length = string[i].isHighSurrogate() && i + 1 < string.size() ? 2 : 1;
            m_painter.drawText(QPointF(along, y), string.mid(i, length));
            along += advances[std::min<std::size_t>(std::size_t(i), advances.size() - 1)] * scaleX;
            i += length - 1;
        }
    }
    m_painter.restore();
    if (m_state.textAlign & kUpdateCurrentPosition)
        m_state.position = origin + QPointF(scaleX > 0 ? width / scaleX : 0, 0);
}

void Player::bitmap(const Record &record)
{
    QRectF target, source;
    quint32 rop = kSourceCopy, bmiOffset = 0, bmiSize = 0, bitsOffset = 0, bitsSize = 0;
    switch (record.type()) {
    case StretchDiBits:
        target = QRectF(record.i32(24), record.i32(28), record.i32(72), record.i32(76));
        source = QRectF(record.i32(32), record.i32(36), record.i32(40), record.i32(44));
        bmiOffset = record.u32(48), bmiSize = record.u32(52);
        bitsOffset = record.u32(56), bitsSize = record.u32(60);
        rop = record.u32(68);
        break;
    case SetDiBitsToDevice:
        target = QRectF(record.i32(24), record.i32(28), record.i32(40), record.i32(44));
        source = QRectF(record.i32(32), record.i32(36), record.i32(40), record.i32(44));
        bmiOffset = record.u32(48), bmiSize = record.u32(52);
        bitsOffset = record.u32(56), bitsSize = record.u32(60);
        break;
    case BitBlt:
    case StretchBlt:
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
    if (bmiSize == 0) {
        // No bitmap: the raster operation paints the rectangle.
        if (rop == kPatternCopy && m_state.brush.style() != Qt::NoBrush)
            m_painter.fillRect(target.normalized(), m_state.brush);
        else if (rop == kBlackness)
            m_painter.fillRect(target.normalized(), Qt::black);
        else if (rop == kWhiteness)
            m_painter.fillRect(target.normalized(), Qt::white);
        return;
    }
    // Masks and inversions need the picture under them; they are left out.
    if (rop != kSourceCopy && rop != kSourcePaint && rop != kMergeCopy)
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
    if (from.isEmpty())
        from = QRectF(image.rect());
    m_painter.drawImage(target.normalized(), image, from);
}

QPainterPath Player::regionPath(const Record &record, qsizetype at, quint32 size) const
{
    // RegionData: a 32-byte header with the count of rectangles, then them.
    QPainterPath path;
    const quint32 count = record.u32(at + 8);
    for (quint32 i = 0; i < count && 32 + (i + 1) * 16 <= size; ++i)
        path.addRect(record.box(at + 32 + qsizetype(i) * 16));
    return path;
}

void Player::regionClip(const Record &record)
{
    constexpr quint32 kAnd = 1, kCopy = 5;
    const quint32 size = record.u32(8);
    const quint32 mode = record.u32(12);
    if (size == 0) {
        if (mode == kCopy)
            m_painter.setClipping(false);
        return;
    }
    if (mode != kCopy && mode != kAnd)
        return;
    // The region is in device units.
    const QTransform saved = m_painter.transform();
    m_painter.setTransform(m_deviceToImage);
    m_painter.setClipPath(regionPath(record, 16, size),
                          mode == kCopy ? Qt::ReplaceClip : Qt::IntersectClip);
    m_painter.setTransform(saved);
}

void Player::play(const Record &r)
{
    switch (r.type()) {
    case SetWindowExtEx:
        m_state.windowExtent = QSizeF(r.i32(8), r.i32(12));
        updateTransform();
        break;
    case SetWindowOrgEx:
        m_state.windowOrigin = r.point(8);
        updateTransform();
        break;
    case SetViewportExtEx:
        m_state.viewportExtent = QSizeF(r.i32(8), r.i32(12));
        updateTransform();
        break;
    case SetViewportOrgEx:
        m_state.viewportOrigin = r.point(8);
        updateTransform();
        break;
    case ScaleViewportExtEx:
    case ScaleWindowExtEx: {
        if (r.i32(12) == 0 || r.i32(20) == 0)
            break;
        QSizeF &extent =
            r.type() == ScaleWindowExtEx ? m_state.windowExtent : m_state.viewportExtent;
        extent = QSizeF(extent.width() * r.i32(8) / r.i32(12),
                        extent.height() * r.i32(16) / r.i32(20));
        updateTransform();
        break;
    }
    case SetMapMode:
        m_state.mapMode = r.i32(8);
        updateTransform();
        break;
    case SetWorldTransform:
    case ModifyWorldTransform: {
        const QTransform given(r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28));
        const quint32 mode = r.type() == SetWorldTransform ? 4 : r.u32(32);
        switch (mode) {
        case 1: m_state.world = QTransform(); break;                  // identity
        case 2: m_state.world = given * m_state.world; break;         // left multiply
        case 3: m_state.world = m_state.world * given; break;         // right multiply
        case 4: m_state.world = given; break;                         // set
        default: break;
        }
        updateTransform();
        break;
    }
    case SaveDc:
        if (m_saved.size() < kMaxSavedStates) {
            m_saved.push_back(m_state);
            m_painter.save();
        }
        break;
    case RestoreDc: {
        // A negative count goes back that many states; others are not used.
        const qint32 back = r.i32(8);
        for (qint32 i = 0; i < std::max(1, -back) && !m_saved.empty(); ++i) {
            m_state = m_saved.back();
            m_saved.pop_back();
            m_painter.restore();
        }
        updateTransform();
        break;
    }
    case SetBkMode: m_state.opaqueBackground = r.u32(8) == kOpaqueBackground; break;
    case SetPolyFillMode:
        m_state.fillRule = r.u32(8) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case SetTextAlign: m_state.textAlign = r.u32(8); break;
    case SetTextColor: m_state.textColour = colourOf(r.u32(8)); break;
    case SetBkColor: m_state.backgroundColour = colourOf(r.u32(8)); break;
    case IntersectClipRect:
        m_painter.setClipRect(r.box(8), Qt::IntersectClip);
        break;
    case ExcludeClipRect: {
        QPainterPath outside;
        outside.addRect(QRectF(-1e7, -1e7, 2e7, 2e7));
        QPainterPath excluded;
        excluded.addRect(r.box(8));
        m_painter.setClipPath(outside.subtracted(excluded), Qt::IntersectClip);
        break;
    }
    case ExtSelectClipRgn: regionClip(r); break;
    case CreatePen:
    case ExtCreatePen: {
        const bool extended = r.type() == ExtCreatePen;
        const quint32 style = r.u32(extended ? 28 : 12);
        const double width = extended ? r.u32(32) : r.i32(16);
        QPen pen(colourOf(r.u32(extended ? 40 : 24)), width);
        pen.setCosmetic(width <= 0);
        switch (style & 0x0F) {
        case 1: pen.setStyle(Qt::DashLine); break;
        case 2: pen.setStyle(Qt::DotLine); break;
        case 3: pen.setStyle(Qt::DashDotLine); break;
        case 4: pen.setStyle(Qt::DashDotDotLine); break;
        case 5: pen.setStyle(Qt::NoPen); break;
        default: break;
        }
        if (extended && r.u32(36) == 1)   // a null brush draws nothing
            pen.setStyle(Qt::NoPen);
        switch (style & 0x0F00) {
        case 0x0100: pen.setCapStyle(Qt::SquareCap); break;
        case 0x0200: pen.setCapStyle(Qt::FlatCap); break;
        default: pen.setCapStyle(Qt::RoundCap); break;
        }
        switch (style & 0xF000) {
        case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
        case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
        default: pen.setJoinStyle(Qt::RoundJoin); break;
        }
        addObject(r.u32(8), pen);
        break;
    }
    case CreateBrushIndirect: {
        const quint32 style = r.u32(12);
        QBrush brush(colourOf(r.u32(16)));
        if (style == 1) {
            brush = QBrush(Qt::NoBrush);
        } else if (style == 2) {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern,
                                                     Qt::FDiagPattern, Qt::BDiagPattern,
                                                     Qt::CrossPattern, Qt::DiagCrossPattern};
            brush.setStyle(hatches[std::min<quint32>(r.u32(20), 5)]);
        }
        addObject(r.u32(8), brush);
        break;
    }
    case CreateMonoBrush:
    case CreateDibPatternBrushPt: {
        const QImage pattern =
            dibImage(r.bytes(r.u32(16), r.u32(20)), r.bytes(r.u32(24), r.u32(28)));
        addObject(r.u32(8), pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern));
        break;
    }
    case ExtCreateFontIndirectW: {
        Font font;
        font.height = r.i32(12);
        font.escapement = r.i32(20);
        font.bold = r.i32(28) >= 600;
        font.italic = r.u8(32) != 0;
        font.underline = r.u8(33) != 0;
        font.strikeOut = r.u8(34) != 0;
        font.symbolCharset = r.u8(35) == kSymbolCharset;
        font.face = r.utf16(40, 32, true);
        addObject(r.u32(8), font);
        break;
    }
    case SelectObject: select(r.u32(8)); break;
    case DeleteObject:
        if (r.u32(8) < m_objects.size())
            m_objects[r.u32(8)] = std::monostate();
        break;
    case MoveToEx:
        m_state.position = r.point(8);
        if (m_buildingPath) {
            if (!m_path)
                m_path.emplace();
            m_path->moveTo(m_state.position);
        }
        break;
    case LineTo: {
        const QPointF to = r.point(8);
        if (m_buildingPath) {
            if (!m_path) {
                m_path.emplace();
                m_path->moveTo(m_state.position);
            }
            m_path->lineTo(to);
        } else {
            QPainterPath path(m_state.position);
            path.lineTo(to);
            drawShape(path, false);
        }
        m_state.position = to;
        break;
    }
    case SetPixelV: {
        if (!m_buildingPath)
            m_painter.fillRect(QRectF(r.point(8), QSizeF(1, 1)), colourOf(r.u32(16)));
        break;
    }
    case Rectangle:
    case Ellipse:
    case RoundRect: {
        QPainterPath path;
        const QRectF box = r.box(8);
        if (r.type() == Rectangle)
            path.addRect(box);
        else if (r.type() == Ellipse)
            path.addEllipse(box);
        else
            path.addRoundedRect(box, r.i32(24) / 2.0, r.i32(28) / 2.0);
        drawShape(path, true);
        break;
    }
    case Arc: arc(r, 0); break;
    case Chord: arc(r, 1); break;
    case Pie: arc(r, 2); break;
    case Polygon: polygon(r, false, true); break;
    case Polygon16: polygon(r, true, true); break;
    case Polyline: polygon(r, false, false); break;
    case Polyline16: polygon(r, true, false); break;
    case PolyPolygon: polyPolygon(r, false, true); break;
    case PolyPolygon16: polyPolygon(r, true, true); break;
    case PolyPolyline: polyPolygon(r, false, false); break;
    case PolyPolyline16: polyPolygon(r, true, false); break;
    case PolyBezier: polyBezier(r, false, false); break;
    case PolyBezier16: polyBezier(r, true, false); break;
    case PolyBezierTo: polyBezier(r, false, true); break;
    case PolyBezierTo16: polyBezier(r, true, true); break;
    case PolylineTo: polylineTo(r, false); break;
    case PolylineTo16: polylineTo(r, true); break;
    case PolyDraw: polyDraw(r, false); break;
    case PolyDraw16: polyDraw(r, true); break;
    case BeginPath:
        m_path.reset();
        m_buildingPath = true;
        break;
    case EndPath: m_buildingPath = false; break;
    case AbortPath:
        m_path.reset();
        m_buildingPath = false;
        break;
    case CloseFigure:
        if (m_path)
            m_path->closeSubpath();
        break;
    case FillPath:
    case StrokePath:
    case StrokeAndFillPath:
        if (m_path && !m_buildingPath) {
            m_path->setFillRule(m_state.fillRule);
            if (r.type() != StrokePath && m_state.brush.style() != Qt::NoBrush)
                m_painter.fillPath(*m_path, m_state.brush);
            if (r.type() != FillPath && m_state.pen.style() != Qt::NoPen)
                m_painter.strokePath(*m_path, m_state.pen);
            m_path.reset();
        }
        break;
    case SelectClipPath:
        if (m_path) {
            m_painter.setClipPath(*m_path, r.u32(8) == 5 ? Qt::ReplaceClip : Qt::IntersectClip);
            m_path.reset();
        }
        break;
    case FillRgn: {
        const quint32 brush = r.u32(28);
        const QBrush saved = m_state.brush;
        select(brush);
        if (m_state.brush.style() != Qt::NoBrush) {
            const QTransform transform = m_painter.transform();
            m_painter.setTransform(m_deviceToImage);
            m_painter.fillPath(regionPath(r, 32, r.u32(24)), m_state.brush);
            m_painter.setTransform(transform);
        }
        m_state.brush = saved;
        break;
    }
    case BitBlt:
    case StretchBlt:
    case StretchDiBits:
    case SetDiBitsToDevice:
        bitmap(r);
        break;
    case ExtTextOutW: text(r, true); break;
    case ExtTextOutA: text(r, false); break;
    default: break;
    }
}

} // namespace

QImage EmfPlayer::render(const QByteArray &emf)
{
    constexpr quint32 kSignature = 0x464D4520;   // " EMF"
    const Record header(QByteArrayView(emf).first(std::min<qsizetype>(emf.size(), 88)));
    if (emf.size() < 88 || header.type() != Header || header.u32(40) != kSignature)
        return {};
    const QRectF bounds = QRectF(header.point(8), header.point(16)).normalized();
    const QRectF frame = QRectF(header.point(24), header.point(32)).normalized();   // 0.01 mm
    const QSizeF devicePixels(header.i32(72), header.i32(76));
    const QSizeF deviceMillimetres(header.i32(80), header.i32(84));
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
    if (deviceFrame.width() <= 0 || deviceFrame.height() <= 0) {
        deviceFrame = bounds.adjusted(0, 0, 1, 1);
        inches = QSizeF(deviceFrame.width() / 96, deviceFrame.height() / 96);
    }
    if (deviceFrame.width() <= 0 || deviceFrame.height() <= 0 || !std::isfinite(inches.width())
        || !std::isfinite(inches.height()))
        return {};
    double scale = kPixelsPerInch;
    const double largest = std::max(inches.width(), inches.height()) * scale;
    if (largest > kMaxSide)
        scale *= kMaxSide / largest;
    const QSize size(std::max(1, int(inches.width() * scale)),
                     std::max(1, int(inches.height() * scale)));

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    const QTransform deviceToImage =
        QTransform::fromTranslate(-deviceFrame.left(), -deviceFrame.top())
        * QTransform::fromScale(size.width() / deviceFrame.width(),
                                size.height() / deviceFrame.height());
    Player player(painter, deviceToImage, pixelsPerMm);
    // Every record moves at least 8 bytes on, so the loop ends.
    qsizetype at = 0;
    while (at + 8 <= emf.size()) {
        const quint32 recordSize = qFromLittleEndian<quint32>(emf.constData() + at + 4);
        if (recordSize < 8 || recordSize > quint64(emf.size() - at))
            break;
        const Record record(QByteArrayView(emf).sliced(at, recordSize));
        if (record.type() == Eof)
            break;
        player.play(record);
        at += recordSize;
    }
    painter.end();
    return image;
}

} // namespace calvenne
