/*
 * Plays Windows Metafile records through a GdiCanvas, either into a picture of its own or onto a
 * caller's painter. The local play reads the optional placeable header for a frame and units per
 * inch and checks the standard header. When no frame is given it uses the first window the records
 * set, or else 1000 by 1000 units, and sizes the picture from these. forEachRecord then walks the
 * records, wrapping each one's parameters in a Params view. Player::play charges each record to
 * the canvas's budget before draw dispatches it on its function number, and every change to the
 * window or viewport in the canvas's State is followed by mappingChanged.
 */
#include "WmfPlayer.h"

#include "DibImage.h"
#include "GdiCanvas.h"
#include "LittleEndian.h"
#include "PictureReader.h"
#include "PlayedPicture.h"

#include <QPainter>
#include <QStringDecoder>

#include <cmath>
#include <optional>
#include <vector>

namespace calvenne::render {

namespace {

// Compared against the file's first four bytes; when it matches, the 22-byte placeable header
// comes before the 18-byte standard header.
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kHeaderSize = 18;
// Pixels of the picture per inch of a placeable metafile, before the
// largest side a played picture may have;
// a metafile that does not say how large it is gets this many on its
// longest side.
constexpr double kPixelsPerInch = 192;
constexpr int kUnsizedSide = 1024;

// Record functions ([MS-WMF] 2.1.1.1).
// clang-format off
enum Function : quint16 {
    Eof = 0x0000, SaveDc = 0x001E, RealizePalette = 0x0035, CreatePalette = 0x00F7,
    SetBkMode = 0x0102, SetMapMode = 0x0103, SetPolyFillMode = 0x0106, RestoreDc = 0x0127,
    SelectClipRegion = 0x012C, SelectObject = 0x012D, SetTextAlign = 0x012E,
    DibCreatePatternBrush = 0x0142, DeleteObject = 0x01F0, SetBkColour = 0x0201,
    SetTextColour = 0x0209, SetWindowOrg = 0x020B, SetWindowExt = 0x020C,
    SetViewportOrg = 0x020D, SetViewportExt = 0x020E, OffsetWindowOrg = 0x020F,
    OffsetViewportOrg = 0x0211, LineTo = 0x0213, MoveTo = 0x0214, CreatePen = 0x02FA,
    CreateFont = 0x02FB, CreateBrush = 0x02FC, Polygon = 0x0324, Polyline = 0x0325,
    ScaleWindowExt = 0x0410, ScaleViewportExt = 0x0412, ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416, Ellipse = 0x0418, Rectangle = 0x041B, SetPixel = 0x041F,
    TextOut = 0x0521, PolyPolygon = 0x0538, RoundRect = 0x061C, PatBlt = 0x061D,
    CreateRegion = 0x06FF, Arc = 0x0817, Pie = 0x081A, Chord = 0x0830, DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32, DibStretchBlt = 0x0B41, StretchDib = 0x0F43,
};
// clang-format on

// Text output options.
constexpr quint16 kOpaqueText = 0x0002, kClippedText = 0x0004;
// Text in this character set is taken byte for byte as Latin-1 rather than through a code page.
constexpr quint8 kSymbolCharset = 2;

// The code page a font's character set writes its text in.
const char *encodingOf(quint8 charset)
{
    // Any character set not listed here, including unknown values, decodes as windows-1252.
    switch (charset) {
    case 128: return "Shift_JIS";
    case 129: return "EUC-KR";
    case 134: return "GBK";
    case 136: return "Big5";
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 177: return "windows-1255";
    case 178: return "windows-1256";
    case 186: return "windows-1257";
    case 204: return "windows-1251";
    case 238: return "windows-1250";
    default: return "windows-1252";
    }
}

// The record's parameters, read as 16-bit words: a word beyond the record
// reads as 0.
class Params {
public:
    explicit Params(QByteArrayView data) : m_data(data) {}
    qint16 i16(qsizetype word) const { return bytes::readI16(m_data, word * 2); }
    quint16 u16(qsizetype word) const { return bytes::readU16(m_data, word * 2); }
    // The low word comes first, so words 0x5678 then 0x1234 read as 0x12345678.
    quint32 u32(qsizetype word) const { return u16(word) | (quint32(u16(word + 1)) << 16); }
    qsizetype words() const { return m_data.size() / 2; }
    // Points are stored y first in single records, x first in lists.
    QPointF yx(qsizetype word) const { return QPointF(i16(word + 1), i16(word)); }
    // Taking the corners from two opposite points and normalizing gives a proper rectangle even
    // when a record stores left greater than right or top greater than bottom.
    QRectF box(qsizetype word) const // bottom, right, top, left
    {
        return QRectF(QPointF(i16(word + 3), i16(word + 2)), QPointF(i16(word + 1), i16(word)))
            .normalized();
    }
    QByteArrayView bytesFrom(qsizetype word) const { return bytes::sliceFrom(m_data, word * 2); }
    QPolygonF points(qsizetype word, qsizetype count) const
    {
        QPolygonF polygon;
        // Clamps the count to the whole x, y pairs left in the record, so a count larger than the
        // data reads only what is there, and a start past the end gives an empty polygon.
        count = std::min(count, std::max<qsizetype>(0, (words() - word) / 2));
        for (qsizetype i = 0; i < count; ++i)
            polygon << QPointF(i16(word + 2 * i), i16(word + 2 * i + 1));
        return polygon;
    }

private:
    QByteArrayView m_data;
};

// Turns records into canvas calls, keeping all device context state (mapping, colours, modes,
// selected objects) in the GdiCanvas.
class Player {
public:
    // Units per inch are passed to the canvas as units per millimetre on both axes.
    Player(QPainter &painter, QSize picture, const QRectF &frame, double unitsPerInch)
        : m_canvas(painter, picture, frameOnto(frame, picture),
                   QPointF(unitsPerInch / 25.4, unitsPerInch / 25.4))
    {
        // The frame is the device: the window starts out covering it, and
        // moving or growing the window moves and shrinks the drawing in it.
        GdiCanvas::State &state = m_canvas.state();
        state.mapMode = GdiCanvas::Anisotropic;
        state.windowOrigin = state.viewportOrigin = frame.topLeft();
        state.windowExtent = state.viewportExtent = frame.size();
        m_canvas.mappingChanged();
    }

    // Plays a record; false once the picture's budget is spent, and the
    // records after are left out.
    bool play(const Params &p, quint16 function);
    // True once the canvas's budget ran out partway through the records.
    bool cutShort() const { return m_canvas.cutShort(); }

private:
    void draw(const Params &p, quint16 function);
    void createFont(const Params &p);
    void text(const Params &p, bool extended);
    void bitmap(const Params &p, quint16 function);
    QString decoded(QByteArrayView bytes, std::vector<double> *advances) const;

    GdiCanvas m_canvas;
};

void Player::createFont(const Params &p)
{
    GdiFont font;
    font.height = p.i16(0);
    font.escapement = p.i16(2);
    // A weight of 600 or more counts as bold.
    font.bold = p.i16(4) >= 600;
    // Word 5 holds italic in its low byte and underline in its high byte; word 6 holds strike-out
    // in its low byte and the character set in its high byte.
    font.italic = (p.u16(5) & 0xFF) != 0;
    font.underline = (p.u16(5) >> 8) != 0;
    font.strikeOut = (p.u16(6) & 0xFF) != 0;
    font.charset = quint8(p.u16(6) >> 8);
    // The face name takes at most 32 bytes from word 9 and is cut at its first NUL by qstrnlen.
    const QByteArrayView face =
        p.bytesFrom(9).first(std::min<qsizetype>(p.bytesFrom(9).size(), 32));
    font.face = QString::fromLatin1(face.data(), qstrnlen(face.data(), size_t(face.size())));
    m_canvas.addObject(font);
}

// Text in the selected font's character set, and each character's advance
// from the advances of its bytes (a double-byte character gets its two).
QString Player::decoded(QByteArrayView bytes, std::vector<double> *advances) const
{
    const quint8 charset = m_canvas.state().font.charset;
    if (charset == kSymbolCharset)
        return QString::fromLatin1(bytes.data(), bytes.size());
    QStringDecoder decoder(encodingOf(charset));
    if (!decoder.isValid())
        return QString::fromLatin1(bytes.data(), bytes.size());
    // Only these four character sets have double-byte characters, so only they need their byte
    // advances merged.
    const bool doubleBytes = charset == 128 || charset == 129 || charset == 134 || charset == 136;
    // Without per-byte advances there is nothing to merge, and the whole string is decoded at
    // once.
    if (!doubleBytes || !advances || advances->empty())
        return decoder(bytes);
    QString text;
    std::vector<double> merged;
    for (qsizetype at = 0; at < bytes.size();) {
        const quint8 lead = quint8(bytes[at]);
        // A byte of 0x81 or more leads a two-byte character, except that in Shift_JIS 0xA1 to 0xDF
        // are single-byte half-width katakana; a lead in the last byte stands alone.
        const bool pair = lead >= 0x81 && !(charset == 128 && lead >= 0xA1 && lead <= 0xDF);
        const qsizetype length = pair && at + 1 < bytes.size() ? 2 : 1;
        text += QString(decoder(bytes.sliced(at, length)));
        double advance = 0;
        // Advances past the end of the list count as 0, so a short list still yields one entry per
        // character.
        for (qsizetype i = at; i < at + length && i < qsizetype(advances->size()); ++i)
            advance += (*advances)[std::size_t(i)];
        merged.push_back(advance);
        at += length;
    }
    *advances = std::move(merged);
    return text;
}

void Player::text(const Params &p, bool extended)
{
    if (!extended) {
        const qsizetype length = p.i16(0);
        if (length <= 0)
            return;
        // The string is padded to whole words, so for a length of 5 it takes 3 words and the y, x
        // position starts at word 4.
        const qsizetype words = (length + 1) / 2;
        const QByteArrayView bytes = p.bytesFrom(1);
        const QString string = decoded(bytes.first(std::min(bytes.size(), length)), nullptr);
        m_canvas.text(p.yx(1 + words), string, {}, std::nullopt);
        return;
    }
    const qsizetype length = p.i16(2);
    const quint16 options = p.u16(3);
    if (length <= 0)
        return;
    // The rectangle's four words come only when the text is opaque or clipped, moving the string
    // from word 4 to word 8.
    const bool withRect = options & (kOpaqueText | kClippedText);
    const qsizetype textWord = withRect ? 8 : 4;
    const QByteArrayView bytes = p.bytesFrom(textWord);
    const QByteArrayView chars = bytes.first(std::min(bytes.size(), length));
    std::vector<double> advances;
    // The advances follow the padded string: with a rectangle and a length of 3 they start at word
    // 10.
    const qsizetype dxWord = textWord + (length + 1) / 2;
    // Advances are used only when the record holds one for every byte; otherwise the list stays
    // empty and the text is laid out without them.
    if (p.words() >= dxWord + length) {
        for (qsizetype i = 0; i < length; ++i)
            advances.push_back(p.i16(dxWord + i));
    }
    const QString string = decoded(chars, &advances);
    const std::optional<QRectF> opaque =
        (options & kOpaqueText) ? std::optional<QRectF>(p.box(4)) : std::nullopt;
    m_canvas.text(p.yx(0), string, advances, opaque);
}

void Player::bitmap(const Params &p, quint16 function)
{
    // Destination x, y, width, height stand last before the bitmap, in
    // reverse order; the source rectangle before them.
    qsizetype d = 0, dibWord = 0;
    QRectF source;
    switch (function) {
    // For StretchDib the parameters run raster operation (words 0 and 1), word 2, source height,
    // width, y, x (words 3 to 6), destination height, width, y, x (words 7 to 10), and the bitmap
    // from word 11.
    case StretchDib: d = 7, dibWord = 11; break;
    case DibStretchBlt: d = 6, dibWord = 10; break;
    case DibBitBlt: d = 4, dibWord = 8; break;
    default: return;
    }
    const quint32 rop = p.u32(0);
    const QRectF target(p.i16(d + 3), p.i16(d + 2), p.i16(d + 1), p.i16(d));
    // DibBitBlt stores only the source's y and x; its size is the destination's.
    if (function == DibBitBlt)
        source = QRectF(p.i16(3), p.i16(2), target.width(), target.height());
    else
        source = QRectF(p.i16(d - 1), p.i16(d - 2), p.i16(d - 3), p.i16(d - 4));
    const QByteArrayView dib = p.bytesFrom(dibWord);
    // Fewer than 40 bytes cannot hold a bitmap info header, so the record is played as a fill of
    // the target with the raster operation alone.
    if (dib.size() < 40) {
        m_canvas.paintRectangle(target, rop);
        return;
    }
    // A bitmap is decoded only for raster operations that copy the source, and only when the
    // canvas accepts its pixel count; otherwise nothing is drawn.
    if (!GdiCanvas::copiesSource(rop) || !m_canvas.takePixels(dibPixels(dib)))
        return;
    const QImage image = PictureReader(bmpFileOfDib(dib.toByteArray()), "bmp").read();
    if (image.isNull())
        return;
    QRectF from = source.normalized();
    if (bytes::readI32(dib, 8) > 0) // bottom row first
        from.moveTop(image.height() - from.bottom());
    m_canvas.image(target, GdiCanvas::sourceAsDrawn(image, rop), from);
}

bool Player::play(const Params &p, quint16 function)
{
    // Every record is charged to the budget before it is drawn, including records that draw
    // nothing.
    if (!m_canvas.takeRecord())
        return false;
    draw(p, function);
    return !m_canvas.cutShort();
}

void Player::draw(const Params &p, quint16 function)
{
    GdiCanvas::State &state = m_canvas.state();
    switch (function) {
    case SetWindowOrg:
        state.windowOrigin = p.yx(0);
        m_canvas.mappingChanged();
        break;
    case SetWindowExt:
        // A zero width or height is skipped, keeping the extent already set.
        if (p.i16(0) != 0 && p.i16(1) != 0) {
            state.windowExtent = QSizeF(p.i16(1), p.i16(0));
            m_canvas.mappingChanged();
        }
        break;
    case SetViewportOrg:
        state.viewportOrigin = p.yx(0);
        m_canvas.mappingChanged();
        break;
    case SetViewportExt:
        if (p.i16(0) != 0 && p.i16(1) != 0) {
            state.viewportExtent = QSizeF(p.i16(1), p.i16(0));
            m_canvas.mappingChanged();
        }
        break;
    case OffsetWindowOrg:
        state.windowOrigin += p.yx(0);
        m_canvas.mappingChanged();
        break;
    case OffsetViewportOrg:
        state.viewportOrigin += p.yx(0);
        m_canvas.mappingChanged();
        break;
    case ScaleWindowExt:
    case ScaleViewportExt: {
        // yDenominator, yNumerator, xDenominator, xNumerator.
        if (p.i16(0) == 0 || p.i16(2) == 0)
            break;
        QSizeF &extent = function == ScaleWindowExt ? state.windowExtent : state.viewportExtent;
        extent =
            QSizeF(extent.width() * p.i16(3) / p.i16(2), extent.height() * p.i16(1) / p.i16(0));
        m_canvas.mappingChanged();
        break;
    }
    // Mode 2 selects winding fill and any other value odd-even; likewise only background mode 2 is
    // opaque.
    case SetPolyFillMode: state.fillRule = p.u16(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
    case SetBkMode: state.opaqueBackground = p.u16(0) == 2; break;
    case SetBkColour: state.backgroundColour = GdiCanvas::colour(p.u32(0)); break;
    case SetTextColour: state.textColour = GdiCanvas::colour(p.u32(0)); break;
    case SetTextAlign: state.textAlign = p.u16(0); break;
    case SaveDc: m_canvas.save(); break;
    // A negative parameter of -n restores n saved states; zero or any positive value restores one.
    case RestoreDc: m_canvas.restore(std::max(1, -p.i16(0))); break;
    case CreatePen:
        m_canvas.addObject(GdiCanvas::pen(p.u16(0), p.i16(1), GdiCanvas::colour(p.u32(3))));
        break;
    case CreateBrush:
        m_canvas.addObject(GdiCanvas::brush(p.u16(0), GdiCanvas::colour(p.u32(1)), p.u16(3)));
        break;
    case DibCreatePatternBrush: {
        if (!m_canvas.takePixels(dibPixels(p.bytesFrom(2))))
            break;
        const QImage pattern =
            PictureReader(bmpFileOfDib(p.bytesFrom(2).toByteArray()), "bmp").read();
        m_canvas.addObject(pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern));
        break;
    }
    case CreateFont: createFont(p); break;
    case CreatePalette:
    // Palettes and regions are not drawn, but each still adds an object, so every create record
    // adds exactly one.
    case CreateRegion: m_canvas.addObject(GdiCanvas::UnusedObject()); break;
    case SelectObject: m_canvas.selectObject(p.u16(0)); break;
    case DeleteObject: m_canvas.deleteObject(p.u16(0)); break;
    case MoveTo: m_canvas.moveTo(p.yx(0)); break;
    case LineTo: m_canvas.lineTo(p.yx(0)); break;
    case Polygon:
    case Polyline: m_canvas.polyline(p.points(1, p.u16(0)), function == Polygon); break;
    // The word after the count holds each polygon's point count, and the points of all polygons
    // follow in order, two words per point; the walk stops at the end of the record's data.
    case PolyPolygon: {
        const int count = p.u16(0);
        std::vector<QPolygonF> polygons;
        qsizetype at = 1 + count;
        for (int i = 0; i < count && at < p.words(); ++i) {
            const qsizetype points = p.u16(1 + i);
            polygons.push_back(p.points(at, points));
            at += 2 * points;
        }
        m_canvas.polyPolygon(polygons, true);
        break;
    }
    case Rectangle: m_canvas.rectangle(p.box(0)); break;
    case Ellipse: m_canvas.ellipse(p.box(0)); break;
    case RoundRect: m_canvas.roundRectangle(p.box(2), QSizeF(p.i16(1), p.i16(0))); break;
    // Start and end points come as yx(2) and yx(0); the last argument picks arc (0), chord (1) or
    // pie (2).
    case Arc: m_canvas.arc(p.box(4), p.yx(2), p.yx(0), 0); break;
    case Chord: m_canvas.arc(p.box(4), p.yx(2), p.yx(0), 1); break;
    case Pie: m_canvas.arc(p.box(4), p.yx(2), p.yx(0), 2); break;
    case SetPixel: m_canvas.setPixel(p.yx(2), GdiCanvas::colour(p.u32(0))); break;
    case IntersectClipRect: m_canvas.intersectClip(p.box(0)); break;
    case ExcludeClipRect: m_canvas.excludeClip(p.box(0)); break;
    case SelectClipRegion:
        // Only a region of 0 is handled, and it clears the clip; any other region is left out.
        if (p.u16(0) == 0)
            m_canvas.resetClip();
        break;
    case PatBlt:
        // Words 2 to 5 hold height, width, y and x of the rectangle filled with the raster
        // operation.
        m_canvas.paintRectangle(QRectF(p.i16(5), p.i16(4), p.i16(3), p.i16(2)), p.u32(0));
        break;
    case TextOut: text(p, false); break;
    case ExtTextOut: text(p, true); break;
    case StretchDib:
    case DibStretchBlt:
    case DibBitBlt: bitmap(p, function); break;
    default: break;
    }
}

// Calls `visit(function, parameters)` for each record from `at` to the end
// record, or until it returns false. Every record moves at least its 6-byte
// header on, so the walk ends.
template <typename Visit>
void forEachRecord(const QByteArray &wmf, qsizetype at, Visit visit)
{
    // A record needs its 4-byte size in words and its 2-byte function before it can be read.
    while (bytes::holds(wmf, at, 6)) {
        const quint32 words = bytes::readU32(wmf, at);
        const quint16 function = bytes::readU16(wmf, at + 4);
        // The size in bytes is computed in 64 bits and cut to the bytes left, so a record claiming
        // more than the file holds ends at the file's end.
        const qsizetype size =
            qsizetype(std::min<quint64>(quint64(words) * 2, quint64(wmf.size() - at)));
        // A size under 6 bytes cannot cover its own header and ends the walk, as the end record
        // does.
        if (function == Eof || size < 6)
            return;
        if (!visit(function, Params(QByteArrayView(wmf).sliced(at + 6, size - 6))))
            return;
        at += size;
    }
}

// Where the drawing stands when the file does not say: the first window
// it sets.
std::optional<QRectF> firstWindow(const QByteArray &wmf, qsizetype at)
{
    std::optional<QPointF> origin;
    std::optional<QSizeF> extent;
    forEachRecord(wmf, at, [&](quint16 function, const Params &p) {
        if (function == SetWindowOrg && !origin)
            origin = p.yx(0);
        else if (function == SetWindowExt && !extent && p.i16(0) != 0 && p.i16(1) != 0)
            extent = QSizeF(p.i16(1), p.i16(0));
        // The walk stops once both an origin and an extent are known; only the first of each
        // counts.
        return !(origin && extent);
    });
    if (!extent)
        return std::nullopt;
    // A window with an extent but no origin starts at 0, 0.
    return QRectF(origin.value_or(QPointF()), *extent).normalized();
}

// Plays the metafile into a picture of its own or `onto` a painter;
// nothing for bytes that are not a metafile.
std::optional<QImage> play(const QByteArray &wmf, QSize pictureSize, const PlayOnto *onto,
                           bool *cutShort)
{
    qsizetype at = 0;
    std::optional<QRectF> frame;
    double unitsPerInch = 0;
    // The frame comes from the placeable header's left, top, right and bottom at bytes 6 to 13,
    // and its units per inch from bytes 14 and 15.
    if (wmf.size() >= kPlaceableSize && bytes::readU32(wmf, 0) == kPlaceableKey) {
        const Params header(QByteArrayView(wmf).sliced(6, 10));
        frame = QRectF(QPointF(header.i16(0), header.i16(1)), QPointF(header.i16(2), header.i16(3)))
                    .normalized();
        unitsPerInch = header.u16(4);
        at = kPlaceableSize;
    }
    if (wmf.size() < at + kHeaderSize)
        return {};
    const quint16 type = bytes::readU16(wmf, at);
    const quint16 headerWords = bytes::readU16(wmf, at + 2);
    // Only types 1 and 2 with a 9-word header are taken as metafiles.
    if ((type != 1 && type != 2) || headerWords != 9)
        return {};
    at += kHeaderSize;
    // An empty or absent frame is replaced by the first window, then by 1000 by 1000 units.
    if (!frame || frame->isEmpty())
        frame = firstWindow(wmf, at);
    if (!frame || frame->isEmpty())
        frame = QRectF(0, 0, 1000, 1000);

    QSizeF size = frame->size();
    if (pictureSize.isValid() && !pictureSize.isEmpty())
        size = pictureSize;
    else if (unitsPerInch > 0)
        size *= kPixelsPerInch / unitsPerInch;
    else
        size *= kUnsizedSide / std::max(size.width(), size.height());
    // Shrinks, never grows, so that neither side exceeds kMaxPlayedSide, keeping the aspect ratio.
    size *= std::min(1.0, kMaxPlayedSide / std::max(size.width(), size.height()));
    // Each side is at least one pixel.
    const QSize picture(std::max(1, int(size.width())), std::max(1, int(size.height())));
    return playPicture(picture, onto, [&](QPainter &painter) {
        // Without units per inch from the header, 1440 units per inch are assumed.
        Player player(painter, picture, *frame, unitsPerInch > 0 ? unitsPerInch : 1440);
        forEachRecord(wmf, at,
                      [&](quint16 function, const Params &p) { return player.play(p, function); });
        if (cutShort)
            *cutShort = player.cutShort();
    });
}

} // namespace

QImage WmfPlayer::render(const QByteArray &wmf, QSize size, bool *cutShort)
{
    // A null image means the bytes are not a metafile.
    return play(wmf, size, nullptr, cutShort).value_or(QImage());
}

bool WmfPlayer::paint(const PlayOnto &onto, const QByteArray &wmf, QSize size, bool *cutShort)
{
    return play(wmf, size, &onto, cutShort).has_value();
}

} // namespace calvenne::render
