/*
 * Plays QuickDraw picture bytes onto a GdiCanvas. The free play function finds where the picture
 * starts, checks its version and frame, sizes the output and hands a Player the stream positioned
 * just after the version fields. Player::play reads one opcode at a time, two bytes on even
 * offsets in version 2 and one byte in version 1, and opcode dispatches it. Some opcodes update
 * pen, pattern, colour, text and origin state that later drawing opcodes read; others go to shape,
 * text, bitmap or quickTime. Shape opcodes of a "same" kind reuse the shape stored by an earlier
 * opcode of their family, so opcode order matters, and opcodes with no case are skipped by the
 * lengths QuickDraw reserves.
 */
#include "PictPlayer.h"

#include "FontMapper.h"
#include "GdiCanvas.h"
#include "PictPixels.h"
#include "PictStream.h"
#include "PictureReader.h"
#include "PlayedPicture.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QStringDecoder>

#include <cmath>
#include <optional>

namespace calvenne::render {

namespace {

// The picture's own coordinates are points.
constexpr double kPointsPerInch = 72;
// Files keep a header of their own before the picture; decks do not.
constexpr qsizetype kFileHeader = 512;

// Opcodes.
// clang-format off
enum Opcode : quint16 {
    Nop = 0x00, Clip = 0x01, BkPat = 0x02, TxFont = 0x03, TxFace = 0x04, TxMode = 0x05,
    SpExtra = 0x06, PnSize = 0x07, PnMode = 0x08, PnPat = 0x09, FillPat = 0x0A, OvSize = 0x0B,
    Origin = 0x0C, TxSize = 0x0D, FgColor = 0x0E, BkColor = 0x0F, TxRatio = 0x10, Version = 0x11,
    BkPixPat = 0x12, PnPixPat = 0x13, FillPixPat = 0x14, PnLocHFrac = 0x15, ChExtra = 0x16,
    RgbFgCol = 0x1A, RgbBkCol = 0x1B, HiliteMode = 0x1C, HiliteColor = 0x1D, DefHilite = 0x1E,
    OpColor = 0x1F, Line = 0x20, LineFrom = 0x21, ShortLine = 0x22, ShortLineFrom = 0x23,
    LongText = 0x28, DhText = 0x29, DvText = 0x2A, DhDvText = 0x2B, FontName = 0x2C,
    FirstRect = 0x30, FirstSameRect = 0x38, FirstRRect = 0x40, FirstSameRRect = 0x48,
    FirstOval = 0x50, FirstSameOval = 0x58, FirstArc = 0x60, FirstSameArc = 0x68,
    FirstPoly = 0x70, FirstSamePoly = 0x78, FirstRgn = 0x80, FirstSameRgn = 0x88,
    BitsRect = 0x90, BitsRgn = 0x91, PackBitsRect = 0x98, PackBitsRgn = 0x99,
    DirectBitsRect = 0x9A, DirectBitsRgn = 0x9B, ShortComment = 0xA0, LongComment = 0xA1,
    EndPic = 0xFF, HeaderOp = 0x0C00, CompressedQuickTime = 0x8200,
    UncompressedQuickTime = 0x8201,
};
// clang-format on

// What a shape opcode does with its shape: the low three bits.
enum Verb { Frame = 0, Paint, Erase, Invert, Fill };

// Transfer modes: source copies and pattern copies; the dither flag.
constexpr quint16 kSrcOr = 1, kTransparent = 36, kDither = 0x40;
// PatBic makes Paint use the background colour; the other pattern modes listed here are not read
// in the shown code.
constexpr quint16 kPatOr = 9, kPatBic = 11, kNotPatCopy = 12;

// QuickDraw's eight colours of version 1 pictures.
QColor classicColour(quint32 value)
{
    // Any value not listed gives black.
    switch (value) {
    case 30: return Qt::white;
    case 69: return Qt::yellow;
    case 137: return Qt::magenta;
    case 205: return Qt::red;
    case 273: return Qt::cyan;
    case 341: return Qt::green;
    case 409: return Qt::blue;
    default: return Qt::black;
    }
}

// The family a font number names, for pictures that give numbers only.
QString familyOfNumber(int number)
{
    // Unknown numbers fall back to Geneva; a FontName opcode's entry for the number takes
    // precedence in text.
    switch (number) {
    case 2: return QStringLiteral("New York");
    case 4: return QStringLiteral("Monaco");
    case 20: return QStringLiteral("Times");
    case 21: return QStringLiteral("Helvetica");
    case 22: return QStringLiteral("Courier");
    case 23: return QStringLiteral("Symbol");
    default: return QStringLiteral("Geneva");
    }
}

// How many bytes of data an opcode QuickDraw reserves has.
qsizetype reservedLength(quint16 opcode, PictStream &stream)
{
    // Lengths read here are counted from after the length field itself. Opcodes 0x30 to 0x8F never
    // reach this function because opcode sends them to shape first.
    if (opcode <= 0x2F || (opcode >= 0x92 && opcode <= 0xAF) || opcode == 0xA1)
        return stream.u16();
    if (opcode >= 0xD0 && opcode <= 0xFE)
        return stream.u32();
    if (opcode >= 0x0100 && opcode <= 0x7FFF)
        return qsizetype(opcode >> 8) * 2;
    if (opcode >= 0x8100)
        return stream.u32();
    // Opcodes 0xB0 to 0xCF and 0x8000 to 0x80FF carry no data.
    return 0;
}

class Player {
public:
    // The canvas starts with an identity logical-to-device transform; only Origin opcodes change
    // it later, through setOrigin.
    Player(QPainter &painter, QSize picture, const QTransform &toImage, bool version2)
        : m_canvas(painter, picture, toImage, QPointF(1, 1)), m_version2(version2)
    {
        m_canvas.setLogicalToDevice(QTransform());
    }

    // Plays the opcodes from `stream`'s position to the end of the
    // picture.
    void play(PictStream &stream);
    bool cutShort() const { return m_canvas.cutShort(); }

private:
    bool opcode(quint16 op, PictStream &stream);
    void shape(quint16 op, PictStream &stream);
    void draw(Verb verb, const QPainterPath &outline, bool closed);
    void text(PictStream &stream, QPointF at);
    void bitmap(quint16 op, PictStream &stream);
    void quickTime(PictStream &stream, qsizetype length);
    void setOrigin(QPointF by);
    QColor patternColour(PictStream &stream);
    bool mayDecode(qint64 pixels) { return m_canvas.takePixels(pixels); }

    GdiCanvas m_canvas;
    bool m_version2;
    QColor m_foreground = Qt::black, m_background = Qt::white;
    QColor m_pen = Qt::black, m_fill = Qt::black, m_erase = Qt::white;
    // Pen mode 8 is the starting mode; draw only tests it against PatBic.
    quint16 m_penMode = 8;
    QSizeF m_penSize{1, 1};
    QSizeF m_ovalSize;
    QPointF m_location, m_textLocation, m_origin;
    // One stored shape per family lets the "same" opcodes redraw it. Regions share m_lastRect with
    // rectangles, so a FirstSameRgn after a FirstRect redraws that rectangle.
    QRectF m_lastRect, m_lastRRect, m_lastOval, m_lastArc;
    QPolygonF m_lastPolygon;
    int m_fontNumber = 0;
    double m_textSize = 12;
    quint8 m_textFace = 0;
    QHash<int, QString> m_fontNames;
    // If the platform lacks this codec, text falls back to Latin-1.
    QStringDecoder m_macRoman{"macintosh"};
};

void Player::play(PictStream &stream)
{
    while (stream.ok() && stream.left() > 0) {
        // Version 2 opcodes sit on even offsets, so the padding byte after odd-length data is
        // dropped before each opcode.
        if (m_version2)
            stream.align();
        const quint16 op = m_version2 ? stream.u16() : stream.u8();
        // Playing stops at the end opcode, on a failed read, when the canvas budget refuses
        // another record, or when opcode returns false.
        if (!stream.ok() || op == EndPic || !m_canvas.takeRecord() || !opcode(op, stream))
            break;
        if (m_canvas.cutShort())
            break;
    }
}

void Player::setOrigin(QPointF by)
{
    // Offsets accumulate: two Origin opcodes of (10,5) give an origin of (20,10), so logical
    // (20,10) lands at device (0,0).
    m_origin += by;
    m_canvas.setLogicalToDevice(QTransform::fromTranslate(-m_origin.x(), -m_origin.y()));
}

QColor Player::patternColour(PictStream &stream)
{
    return readPictPixelPattern(stream, m_foreground, m_background,
                                [this](qint64 pixels) { return mayDecode(pixels); });
}

void Player::draw(Verb verb, const QPainterPath &outline, bool closed)
{
    switch (verb) {
    case Frame: {
        // A zero-width or zero-height pen frames nothing.
        if (m_penSize.isEmpty())
            return;
        // QuickDraw's pen hangs below and right of the path: a frame
        // stays inside its shape.
        QPen pen(m_pen, std::max(m_penSize.width(), m_penSize.height()));
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::SquareCap);
        const QPointF half(m_penSize.width() / 2, m_penSize.height() / 2);
        if (closed) {
            const QRectF box = outline.boundingRect();
            if (box.width() > 0 && box.height() > 0) {
                // The shape is shrunk by the pen size so the stroke's centre line sits half a pen
                // inside it. For a 100 by 50 rectangle at (0,0) and a 2 by 2 pen, sx is 0.98 and
                // sy is 0.96, mapping the corners to (1,1) and (99,49); the stroke then covers 0
                // to 100 and 0 to 50.
                const double sx = std::max(0.0, box.width() - m_penSize.width()) / box.width();
                const double sy = std::max(0.0, box.height() - m_penSize.height()) / box.height();
                const QTransform inset =
                    QTransform::fromTranslate(-box.left(), -box.top())
                    * QTransform::fromScale(sx, sy)
                    * QTransform::fromTranslate(box.left() + half.x(), box.top() + half.y());
                m_canvas.strokePath(inset.map(outline), pen);
                return;
            }
        }
        // Open paths and shapes with an empty box are shifted by half a pen instead.
        m_canvas.strokePath(outline.translated(half), pen);
        return;
    }
    case Paint: {
        const bool clear = m_penMode == kPatBic;
        m_canvas.fillPath(outline, QBrush(clear ? m_background : m_pen));
        return;
    }
    case Erase: m_canvas.fillPath(outline, QBrush(m_erase)); return;
    case Fill: m_canvas.fillPath(outline, QBrush(m_fill)); return;
    case Invert: return; // needs the pixels under it
    }
}

void Player::shape(quint16 op, PictStream &stream)
{
    // Verbs 5 to 7 draw nothing.
    const Verb verb = Verb(op & 0x07);
    if (verb > Fill)
        return;
    // The high five bits choose the family, such as 0x30 for rectangles and 0x38 for the same
    // rectangle again.
    const quint16 family = op & 0xF8;
    QPainterPath outline;
    bool closed = true;
    switch (family) {
    case FirstRect:
    case FirstSameRect:
        if (family == FirstRect)
            m_lastRect = stream.rect().normalized();
        outline.addRect(m_lastRect);
        break;
    case FirstRRect:
    case FirstSameRRect:
        if (family == FirstRRect)
            m_lastRRect = stream.rect().normalized();
        // QuickDraw's oval size is the corner's full width and height; Qt wants radii, hence the
        // halves.
        outline.addRoundedRect(m_lastRRect, m_ovalSize.width() / 2, m_ovalSize.height() / 2);
        break;
    case FirstOval:
    case FirstSameOval:
        if (family == FirstOval)
            m_lastOval = stream.rect().normalized();
        outline.addEllipse(m_lastOval);
        break;
    case FirstArc:
    case FirstSameArc: {
        if (family == FirstArc)
            m_lastArc = stream.rect().normalized();
        // Angles from twelve o'clock, clockwise; Qt's from three, the
        // other way.
        const double start = stream.i16(), sweep = stream.i16();
        if (verb == Frame) {
            // Example: a start of 0 and a sweep of 90 become Qt's 90 and -90, running clockwise
            // from twelve o'clock to three.
            outline.arcMoveTo(m_lastArc, 90 - start);
            outline.arcTo(m_lastArc, 90 - start, -sweep);
            closed = false;
        } else {
            // Painted or filled arcs are pie wedges closed through the centre; framed arcs stay
            // open.
            outline.moveTo(m_lastArc.center());
            outline.arcTo(m_lastArc, 90 - start, -sweep);
            outline.closeSubpath();
        }
        break;
    }
    case FirstPoly:
    case FirstSamePoly:
        if (family == FirstPoly) {
            const quint16 size = stream.u16();
            stream.rect();
            QPolygonF polygon;
            // The polygon's size counts its 2-byte size and 8-byte bounds, so the remaining size
            // minus 10 holds 4-byte points. A size of 22 gives three points (i of 0, 4 and 8). The
            // loop also stops once a read fails.
            for (int i = 0; i + 4 <= int(size) - 10 && stream.ok(); i += 4)
                polygon << stream.point();
            m_lastPolygon = polygon;
        }
        // Fewer than two points make no outline, and nothing is drawn.
        if (m_lastPolygon.size() < 2)
            return;
        outline.addPolygon(m_lastPolygon);
        // A framed polygon stays open unless its last point repeats its first.
        closed = m_lastPolygon.isClosed();
        if (verb != Frame)
            outline.closeSubpath();
        break;
    case FirstRgn:
    case FirstSameRgn: {
        // A region's bounds; the rectangles of a complex one are not read.
        if (family == FirstRgn) {
            const quint16 size = stream.u16();
            m_lastRect = stream.rect().normalized();
            // The region's rectangle data after its 10-byte header is skipped.
            stream.skip(std::max(0, int(size) - 10));
        }
        outline.addRect(m_lastRect);
        break;
    }
    default: return;
    }
    // A shape whose data was cut short is not drawn.
    if (stream.ok())
        draw(verb, outline, closed);
}

void Player::text(PictStream &stream, QPointF at)
{
    const quint8 count = stream.u8();
    const QByteArrayView bytes = stream.bytes(count);
    // The location is kept even for blank text, so later DhText, DvText and DhDvText offsets build
    // on it.
    m_textLocation = at;
    QString string = m_macRoman.isValid() ? m_macRoman.decode(bytes) : QString::fromLatin1(bytes);
    // Carriage returns become spaces so the string draws on one line.
    string.replace(QChar(u'\r'), QChar(u' '));
    if (string.trimmed().isEmpty())
        return;
    QFont font;
    FontMapper::setFamilies(font, m_fontNames.value(m_fontNumber, familyOfNumber(m_fontNumber)));
    // Face bits: 1 is bold, 2 italic and 4 underline; the other bits are ignored.
    font.setBold(m_textFace & 0x01);
    font.setItalic(m_textFace & 0x02);
    font.setUnderline(m_textFace & 0x04);
    font.setHintingPreference(QFont::PreferNoHinting);
    m_canvas.letters(at, string, font, m_textSize, m_foreground);
}

void Player::bitmap(quint16 op, PictStream &stream)
{
    PictBitmap bitmap = readPictBitmap(stream, op, m_foreground, m_background,
                                       [this](qint64 pixels) { return mayDecode(pixels); });
    if (bitmap.image.isNull())
        return;
    // The dither flag is masked off so dithered modes match their plain ones.
    const quint16 mode = bitmap.mode & ~kDither;
    if ((mode == kSrcOr || mode == kTransparent) && bitmap.image.depth() == 32) {
        // Copied over what is there, the background's pixels show through.
        QImage over = bitmap.image.convertToFormat(QImage::Format_ARGB32);
        // Under srcOr and transparent, pixels whose RGB equals the background colour (alpha
        // ignored) become fully transparent, so what is underneath shows through.
        const QRgb clear = m_background.rgb();
        for (int y = 0; y < over.height(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(over.scanLine(y));
            for (int x = 0; x < over.width(); ++x) {
                if ((row[x] & 0xFFFFFF) == (clear & 0xFFFFFF))
                    row[x] = 0;
            }
        }
        bitmap.image = over;
    }
    // The source is in the same coordinates as bounds, whose top-left corner is pixel (0,0).
    // Bounds at (10,20) and a source at (15,25) give image pixel (5,5).
    const QRectF source = bitmap.source.translated(-bitmap.bounds.topLeft());
    m_canvas.image(bitmap.target, bitmap.image, source);
}

// A picture compressed by QuickTime: where it goes, then the compressed
// picture as its image description says.
void Player::quickTime(PictStream &stream, qsizetype length)
{
    // Reading from a substream bounded by `length` keeps bad inner sizes from reaching past this
    // opcode's data.
    PictStream data(stream.bytes(length));
    data.skip(2); // version
    double matrix[9];
    for (double &value : matrix)
        value = data.fixed();
    const quint32 matteSize = data.u32();
    data.rect();  // matte
    data.skip(2); // mode
    const QRectF source = data.rect();
    data.skip(4); // accuracy
    const quint32 maskSize = data.u32();
    data.skip(qsizetype(matteSize));
    data.skip(qsizetype(maskSize));
    // The image description's size counts from its own start, recorded here, so skipping to
    // description plus descriptionSize lands on the compressed data whatever fields lie between.
    const qsizetype description = data.at();
    const quint32 descriptionSize = data.u32();
    const QByteArrayView codec = data.bytes(4);
    data.skip(4 + 2 + 2 + 2 + 2 + 4 + 4 + 4); // reserved, reference, versions, vendor, qualities
    const double width = data.u16(), height = data.u16();
    data.skip(4 + 4); // resolutions
    const quint32 dataSize = data.u32();
    data.skip(qsizetype(description + descriptionSize) - data.at());
    const QByteArrayView compressed = data.bytes(dataSize);
    if (!data.ok() || compressed.isEmpty() || width <= 0 || height <= 0)
        return;
    QByteArray format;
    if (codec == "jpeg")
        format = "jpeg";
    else if (codec == "png ")
        format = "png";
    else if (codec == "tiff")
        format = "tiff";
    else if (codec == "gif ")
        format = "gif";
    else
        return;
    // The image is only decoded once its pixel count has passed the canvas budget.
    PictureReader reader(compressed.toByteArray(), format);
    const QSize size = reader.size();
    if (!size.isValid() || !mayDecode(qint64(size.width()) * size.height()))
        return;
    const QImage image = reader.read();
    if (image.isNull())
        return;
    // The matrix takes the picture's pixels where they go (fixed-point, y
    // down); the source says which of them.
    const QTransform placed(matrix[0], matrix[1], matrix[3], matrix[4], matrix[6], matrix[7]);
    // An empty source rectangle means the whole picture as the description sizes it.
    const QRectF from = source.isEmpty() ? QRectF(0, 0, width, height) : source;
    const QRectF target = placed.mapRect(from);
    // The source is given in the description's width and height and is scaled to the decoded
    // image. With a described width of 200 and a 400-pixel image, a left of 50 becomes 100.
    m_canvas.image(target, image,
                   QRectF(from.left() * image.width() / width, from.top() * image.height() / height,
                          from.width() * image.width() / width,
                          from.height() * image.height() / height));
}

bool Player::opcode(quint16 op, PictStream &stream)
{
    switch (op) {
    case Nop:
    case HiliteMode:
    case DefHilite: return true;
    case Clip: {
        // Only the clip region's bounding box is used; its rectangle data is skipped.
        const quint16 size = stream.u16();
        const QRectF box = stream.rect().normalized();
        stream.skip(std::max(0, int(size) - 10));
        QPainterPath inside;
        inside.addRect(box);
        m_canvas.combineClip(inside, GdiCanvas::ClipCombine::Replace);
        return true;
    }
    case BkPat:
        // Colouring both kinds of bit with the background makes the erase colour the background,
        // whatever the pattern.
        m_erase = pictPatternColour(stream.bytes(8), m_background, m_background);
        return true;
    case PnPat: m_pen = pictPatternColour(stream.bytes(8), m_foreground, m_background); return true;
    case FillPat:
        m_fill = pictPatternColour(stream.bytes(8), m_foreground, m_background);
        return true;
    case BkPixPat: m_erase = patternColour(stream); return true;
    case PnPixPat: m_pen = patternColour(stream); return true;
    case FillPixPat: m_fill = patternColour(stream); return true;
    case TxFont: m_fontNumber = stream.i16(); return true;
    case TxFace: m_textFace = stream.u8(); return true;
    case TxMode:
    case PnLocHFrac:
    case ChExtra: stream.skip(2); return true;
    case SpExtra: stream.skip(4); return true;
    case 0x17: // reserved, without data
    case 0x18:
    case 0x19: return true;
    case PnSize: {
        const QPointF size = stream.point();
        m_penSize = QSizeF(size.x(), size.y());
        return true;
    }
    case PnMode: m_penMode = stream.u16(); return true;
    case OvSize: {
        const QPointF size = stream.point();
        m_ovalSize = QSizeF(size.x(), size.y());
        return true;
    }
    case Origin: {
        const double dh = stream.i16(), dv = stream.i16();
        setOrigin(QPointF(dh, dv));
        return true;
    }
    case TxSize: m_textSize = stream.i16(); return true;
    // Setting the foreground also resets pen and fill, so earlier pattern colours are lost until
    // the next pattern opcode.
    case FgColor: m_foreground = m_pen = m_fill = classicColour(stream.u32()); return true;
    case BkColor: m_background = m_erase = classicColour(stream.u32()); return true;
    case TxRatio: stream.skip(8); return true;
    // Version 2 skips its two-byte field and version 1 its single byte.
    case Version: stream.skip(m_version2 ? 2 : 1); return true;
    case RgbFgCol:
    case RgbBkCol:
    case HiliteColor:
    case OpColor: {
        // Each 16-bit channel keeps its high byte: 0xFFFF gives 255. HiliteColor and OpColor are
        // read and dropped.
        const quint16 red = stream.u16(), green = stream.u16(), blue = stream.u16();
        const QColor colour(red >> 8, green >> 8, blue >> 8);
        if (op == RgbFgCol)
            m_foreground = m_pen = m_fill = colour;
        else if (op == RgbBkCol)
            m_background = m_erase = colour;
        return true;
    }
    case Line:
    case LineFrom:
    case ShortLine:
    case ShortLineFrom: {
        QPointF from = m_location;
        // Line and ShortLine carry their own start; LineFrom and ShortLineFrom start at the pen
        // location left by the previous line.
        if (op == Line || op == ShortLine)
            from = stream.point();
        QPointF to;
        if (op == Line) {
            to = stream.point();
        } else if (op == LineFrom) {
            to = stream.point();
        } else {
            // The short forms give signed one-byte offsets from the start, from -128 to 127.
            const double dh = qint8(stream.u8()), dv = qint8(stream.u8());
            to = from + QPointF(dh, dv);
        }
        // The end becomes the pen location for the next line.
        m_location = to;
        QPainterPath line(from);
        line.lineTo(to);
        draw(Frame, line, false);
        return true;
    }
    case LongText: text(stream, stream.point()); return true;
    case DhText: {
        // Text offsets are unsigned bytes added to the previous text location.
        const double dh = stream.u8();
        text(stream, m_textLocation + QPointF(dh, 0));
        return true;
    }
    case DvText: {
        const double dv = stream.u8();
        text(stream, m_textLocation + QPointF(0, dv));
        return true;
    }
    case DhDvText: {
        const double dh = stream.u8(), dv = stream.u8();
        text(stream, m_textLocation + QPointF(dh, dv));
        return true;
    }
    case FontName: {
        const quint16 length = stream.u16();
        PictStream name(stream.bytes(length));
        const int number = name.u16();
        const quint8 size = name.u8();
        // A name whose header was cut short is not stored; a later name for the same number
        // replaces it.
        if (name.ok())
            m_fontNames.insert(number, QString::fromLatin1(name.bytes(size)));
        return true;
    }
    case BitsRect:
    case BitsRgn:
    case PackBitsRect:
    case PackBitsRgn:
    case DirectBitsRect:
    case DirectBitsRgn: bitmap(op, stream); return true;
    case ShortComment: stream.skip(2); return true;
    case LongComment: {
        stream.skip(2);
        // After the two-byte comment kind comes the data length, then the data, which is skipped.
        stream.skip(stream.u16());
        return true;
    }
    // The extended header's fields were read in play, so they are skipped here.
    case HeaderOp: stream.skip(24); return true;
    case CompressedQuickTime: quickTime(stream, stream.u32()); return true;
    default: break;
    }
    // Shape opcodes are tested after the switch, so no case above can be a shape.
    if (op >= FirstRect && op < BitsRect) {
        shape(op, stream);
        return true;
    }
    stream.skip(reservedLength(op, stream));
    return true;
}

// Where the picture starts: after the file's own header when it has one.
qsizetype pictureStart(QByteArrayView pict)
{
    const auto versionAt = [&](qsizetype at) {
        // The version follows the 2-byte size and the 8-byte frame. A picture too short for that
        // reads from an empty slice, which fails the check.
        PictStream stream(pict.sliced(std::min(at + 10, pict.size())));
        const quint16 first = stream.u16();
        return first == 0x1101 || (first == 0x0011 && stream.u16() == 0x02FF);
    };
    // The start of the bytes is preferred; offset 512 is chosen only when the start holds no
    // version and 512 does.
    if (!versionAt(0) && pict.size() > kFileHeader && versionAt(kFileHeader))
        return kFileHeader;
    return 0;
}

// Plays the picture into one of its own or `onto` a painter; nothing for
// bytes that are no picture.
std::optional<QImage> play(const QByteArray &pict, QSize size, const PlayOnto *onto, bool *cutShort)
{
    const qsizetype start = pictureStart(pict);
    PictStream stream(QByteArrayView(pict).sliced(start));
    // This size field is not trusted; the loop runs until EndPic or until the bytes are used up.
    stream.skip(2); // the size, which large pictures overflow
    QRectF frame = stream.rect().normalized();
    const quint16 version = stream.u16();
    const bool version2 = version == 0x0011;
    if (!stream.ok() || (version != 0x1101 && !(version2 && stream.u16() == 0x02FF)))
        return {};
    // An extended header gives the picture's own coordinates, at its own
    // resolution, where the frame gives points.
    QRectF coordinates = frame;
    if (version2) {
        // The header is read from a separate stream, so `stream` stays at the HeaderOp and the
        // player skips it as an ordinary opcode.
        PictStream header(QByteArrayView(pict).sliced(start + stream.at()));
        if (header.u16() == HeaderOp && header.i16() == -2) {
            // After the -2 version come 2 reserved bytes and two 4-byte resolutions, then the
            // source rectangle.
            header.skip(2 + 4 + 4);
            const QRectF source = header.rect().normalized();
            if (header.ok() && source.width() > 0 && source.height() > 0)
                coordinates = source;
        }
    }
    // An empty or inverted frame is treated as no picture.
    if (frame.width() <= 0 || frame.height() <= 0)
        return {};
    // The frame is in points, so dividing by 72 gives inches for playedSize.
    const QSize picture = playedSize(frame.size() / kPointsPerInch, size);
    return playPicture(picture, onto, [&](QPainter &painter) {
        Player player(painter, picture, frameOnto(coordinates, picture), version2);
        player.play(stream);
        // Whether the budget cut the drawing short is known only after playing.
        if (cutShort)
            *cutShort = player.cutShort();
    });
}

} // namespace

QImage PictPlayer::render(const QByteArray &pict, QSize size, bool *cutShort)
{
    // Bytes that are no picture give a null image.
    return play(pict, size, nullptr, cutShort).value_or(QImage());
}

bool PictPlayer::paint(const PlayOnto &onto, const QByteArray &pict, QSize size, bool *cutShort)
{
    // True whenever the bytes were a picture, even if the budget cut the drawing short.
    return play(pict, size, &onto, cutShort).has_value();
}

} // namespace calvenne::render
