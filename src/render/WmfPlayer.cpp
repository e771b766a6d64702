#include "WmfPlayer.h"

#include "DibImage.h"
#include "FontMapper.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtEndian>

#include <optional>
#include <variant>
#include <vector>

namespace calvenne {

namespace {

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kHeaderSize = 18;
constexpr int kMaxSide = 2048;
// More objects than any editor makes; a crafted count cannot grow the table.
constexpr int kMaxObjects = 4096;

// Record functions ([MS-WMF] 2.1.1.1).
enum Function : quint16 {
    Eof = 0x0000, SaveDc = 0x001E, SetPolyFillMode = 0x0106, SelectObject = 0x012D,
    RestoreDc = 0x0127, DeleteObject = 0x01F0, SetTextColour = 0x0209, SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C, LineTo = 0x0213, MoveTo = 0x0214, CreatePen = 0x02FA,
    CreateFont = 0x02FB, CreateBrush = 0x02FC, Polygon = 0x0324, Polyline = 0x0325,
    Ellipse = 0x0418, Rectangle = 0x041B, TextOut = 0x0521, PolyPolygon = 0x0538,
    ExtTextOut = 0x0A32, DibStretchBlt = 0x0B41, StretchDib = 0x0F43,
};

QColor colourOf(quint32 colourRef)
{
    return QColor(int(colourRef & 0xFF), int((colourRef >> 8) & 0xFF), int((colourRef >> 16) & 0xFF));
}

struct Font {
    int height = 12;
    bool bold = false;
    bool italic = false;
    QString face;
};
using Object = std::variant<std::monostate, QPen, QBrush, Font>;

// The record's parameters, read as 16-bit words with bounds checks: a word
// beyond the record reads as 0.
class Params {
public:
    explicit Params(QByteArrayView data) : m_data(data) {}
    qint16 i16(qsizetype word) const { return qint16(u16(word)); }
    quint16 u16(qsizetype word) const
    {
        return word * 2 + 2 <= m_data.size() ? qFromLittleEndian<quint16>(m_data.data() + word * 2) : 0;
    }
    quint32 u32(qsizetype word) const { return u16(word) | (quint32(u16(word + 1)) << 16); }
    qsizetype words() const { return m_data.size() / 2; }
    QByteArrayView bytesFrom(qsizetype word) const
    {
        return word * 2 <= m_data.size() ? m_data.sliced(word * 2) : QByteArrayView();
    }
    QPolygonF points(qsizetype word, qsizetype count) const
    {
        QPolygonF polygon;
        count = std::min(count, (words() - word) / 2);
        for (qsizetype i = 0; i < count; ++i)
            polygon << QPointF(i16(word + 2 * i), i16(word + 2 * i + 1));
        return polygon;
    }

private:
    QByteArrayView m_data;
};

class Player {
public:
    Player(QPainter &painter) : m_painter(painter)
    {
        m_pen = QPen(Qt::black, 0);
        m_brush = QBrush(Qt::white);
    }

    void play(const Params &p, quint16 function);

private:
    void select(int index);
    void addObject(Object object);
    void drawPath(const QPainterPath &path, bool fill);
    void drawText(QPointF at, const QString &text);
    void drawDib(const Params &p, qsizetype sourceWords, qsizetype dibWord);
    QRectF box(const Params &p) const
    {
        return QRectF(QPointF(p.i16(3), p.i16(2)), QPointF(p.i16(1), p.i16(0))).normalized();
    }

    QPainter &m_painter;
    std::vector<Object> m_objects;
    QPen m_pen;
    QBrush m_brush;
    Font m_font;
    QColor m_textColour = Qt::black;
    Qt::FillRule m_fillRule = Qt::OddEvenFill;
    QPointF m_position;
    QPoint m_windowOrigin;
    QSize m_windowExtent{1, 1};
};

void Player::addObject(Object object)
{
    for (auto &slot : m_objects) {
        if (std::holds_alternative<std::monostate>(slot)) {
            slot = std::move(object);
            return;
        }
    }
    if (m_objects.size() < kMaxObjects)
        m_objects.push_back(std::move(object));
}

void Player::select(int index)
{
    if (index < 0 || index >= int(m_objects.size()))
        return;
    const Object &object = m_objects[std::size_t(index)];
    if (const auto *pen = std::get_if<QPen>(&object))
        m_pen = *pen;
    else if (const auto *brush = std::get_if<QBrush>(&object))
        m_brush = *brush;
    else if (const auto *font = std::get_if<Font>(&object))
        m_font = *font;
}

void Player::drawPath(const QPainterPath &path, bool fill)
{
    if (fill && m_brush.style() != Qt::NoBrush)
        m_painter.fillPath(path, m_brush);
    if (m_pen.style() != Qt::NoPen)
        m_painter.strokePath(path, m_pen);
}

void Player::drawText(QPointF at, const QString &text)
{
    // Drawn in device pixels so that a window turned upside down does not
    // mirror the letters.
    const QTransform transform = m_painter.transform();
    const double scale = std::abs(transform.m22());
    QFont font;
    font.setFamilies(FontMapper::familiesFor(m_font.face));
    font.setPixelSize(std::max(1, int(std::abs(m_font.height) * scale)));
    font.setBold(m_font.bold);
    font.setItalic(m_font.italic);
    m_painter.save();
    m_painter.resetTransform();
    m_painter.setFont(font);
    m_painter.setPen(m_textColour);
    const QPointF device = transform.map(at);
    m_painter.drawText(device + QPointF(0, QFontMetricsF(font).ascent()), text);
    m_painter.restore();
}

void Player::drawDib(const Params &p, qsizetype sourceWords, qsizetype dibWord)
{
    // Destination x, y, width, height stand last before the bitmap, in
    // reverse order; the source rectangle before them.
    const qsizetype d = sourceWords;
    const QRectF target(p.i16(d + 3), p.i16(d + 2), p.i16(d + 1), p.i16(d));
    const QRectF source(p.i16(d - 1), p.i16(d - 2), p.i16(d - 3), p.i16(d - 4));
    QImage image;
    image.loadFromData(bmpFileOfDib(p.bytesFrom(dibWord).toByteArray()), "BMP");
    if (image.isNull())
        return;
    m_painter.drawImage(target.normalized(), image,
                        source.width() > 0 && source.height() > 0 ? source : QRectF(image.rect()));
}

void Player::play(const Params &p, quint16 function)
{
    switch (function) {
    case SetWindowOrg:
        m_windowOrigin = QPoint(p.i16(1), p.i16(0));
        m_painter.setWindow(QRect(m_windowOrigin, m_windowExtent));
        break;
    case SetWindowExt:
        m_windowExtent = QSize(p.i16(1), p.i16(0));
        if (m_windowExtent.width() != 0 && m_windowExtent.height() != 0)
            m_painter.setWindow(QRect(m_windowOrigin, m_windowExtent));
        break;
    case SetPolyFillMode:
        m_fillRule = p.u16(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case SetTextColour:
        m_textColour = colourOf(p.u32(0));
        break;
    case SaveDc:
        m_painter.save();
        break;
    case RestoreDc:
        m_painter.restore();
        break;
    case CreatePen: {
        const quint16 style = p.u16(0) & 0xF;
        QPen pen(colourOf(p.u32(3)), std::max<int>(0, p.i16(1)));
        pen.setStyle(style == 5 ? Qt::NoPen
                     : style == 1 ? Qt::DashLine
                     : style == 2 ? Qt::DotLine
                     : style == 3 ? Qt::DashDotLine
                     : style == 4 ? Qt::DashDotDotLine
                                  : Qt::SolidLine);
        addObject(pen);
        break;
    }
    case CreateBrush: {
        const quint16 style = p.u16(0);
        addObject(style == 1 ? QBrush(Qt::NoBrush) : QBrush(colourOf(p.u32(1))));
        break;
    }
    case CreateFont: {
        Font font;
        font.height = p.i16(0);
        font.bold = p.i16(4) >= 600;
        font.italic = (p.u16(5) & 0xFF) != 0;
        const QByteArrayView face = p.bytesFrom(9).first(std::min<qsizetype>(p.bytesFrom(9).size(), 32));
        font.face = QString::fromLatin1(face.data(), qstrnlen(face.data(), size_t(face.size())));
        addObject(font);
        break;
    }
    case SelectObject:
        select(p.u16(0));
        break;
    case DeleteObject:
        if (p.u16(0) < m_objects.size())
            m_objects[p.u16(0)] = std::monostate();
        break;
    case MoveTo:
        m_position = QPointF(p.i16(1), p.i16(0));
        break;
    case LineTo: {
        const QPointF to(p.i16(1), p.i16(0));
        QPainterPath path(m_position);
        path.lineTo(to);
        drawPath(path, false);
        m_position = to;
        break;
    }
    case Polygon:
    case Polyline: {
        QPainterPath path;
        path.setFillRule(m_fillRule);
        const QPolygonF points = p.points(1, p.u16(0));
        if (points.isEmpty())
            break;
        path.addPolygon(points);
        if (function == Polygon)
            path.closeSubpath();
        drawPath(path, function == Polygon);
        break;
    }
    case PolyPolygon: {
        QPainterPath path;
        path.setFillRule(m_fillRule);
        const int polygons = p.u16(0);
        qsizetype at = 1 + polygons;
        for (int i = 0; i < polygons && at < p.words(); ++i) {
            const int count = p.u16(1 + i);
            path.addPolygon(p.points(at, count));
            path.closeSubpath();
            at += 2 * qsizetype(count);
        }
        drawPath(path, true);
        break;
    }
    case Rectangle: {
        QPainterPath path;
        path.addRect(box(p));
        drawPath(path, true);
        break;
    }
    case Ellipse: {
        QPainterPath path;
        path.addEllipse(box(p));
        drawPath(path, true);
        break;
    }
    case TextOut: {
        const int length = p.i16(0);
        if (length <= 0)
            break;
        const qsizetype words = (length + 1) / 2;
        const QByteArrayView text = p.bytesFrom(1);
        drawText(QPointF(p.i16(2 + words), p.i16(1 + words)),
                 QString::fromLatin1(text.first(std::min<qsizetype>(text.size(), length))));
        break;
    }
    case ExtTextOut: {
        const int length = p.i16(2);
        if (length <= 0)
            break;
        const bool withRect = p.u16(3) & 0x6;
        const QByteArrayView text = p.bytesFrom(withRect ? 8 : 4);
        drawText(QPointF(p.i16(1), p.i16(0)),
                 QString::fromLatin1(text.first(std::min<qsizetype>(text.size(), length))));
        break;
    }
    case StretchDib:
        drawDib(p, 7, 11);
        break;
    case DibStretchBlt:
        drawDib(p, 6, 10);
        break;
    default:
        break;
    }
}

} // namespace

QImage WmfPlayer::render(const QByteArray &wmf)
{
    qsizetype at = 0;
    QRect bounds;
    if (wmf.size() >= kPlaceableSize && qFromLittleEndian<quint32>(wmf.constData()) == kPlaceableKey) {
        const Params header(QByteArrayView(wmf).sliced(6, 10));
        bounds = QRect(QPoint(header.i16(0), header.i16(1)), QPoint(header.i16(2), header.i16(3)))
                     .normalized();
        at = kPlaceableSize;
    }
    if (wmf.size() < at + kHeaderSize)
        return {};
    const quint16 type = qFromLittleEndian<quint16>(wmf.constData() + at);
    const quint16 headerWords = qFromLittleEndian<quint16>(wmf.constData() + at + 2);
    if ((type != 1 && type != 2) || headerWords != 9)
        return {};
    at += kHeaderSize;
    if (bounds.width() <= 0 || bounds.height() <= 0)
        bounds = QRect(0, 0, 1000, 1000);

    const double scale = std::min(1.0, double(kMaxSide) / std::max(bounds.width(), bounds.height()));
    QImage image(std::max(1, int(bounds.width() * scale)), std::max(1, int(bounds.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setViewport(image.rect());
    painter.setWindow(bounds);
    Player player(painter);
    // Every record moves at least its 6-byte header on, so the loop ends.
    while (at + 6 <= wmf.size()) {
        const quint32 words = qFromLittleEndian<quint32>(wmf.constData() + at);
        const quint16 function = qFromLittleEndian<quint16>(wmf.constData() + at + 4);
        const qsizetype size = qsizetype(std::min<quint64>(quint64(words) * 2, quint64(wmf.size() - at)));
        if (function == Eof || size < 6)
            break;
        player.play(Params(QByteArrayView(wmf).sliced(at + 6, size - 6)), function);
        at += size;
    }
    painter.end();
    return image;
}

} // namespace calvenne
