/*
 * Implements GdiCanvas, which plays metafile drawing records onto a QPainter while keeping the
 * recorded program's device-context state as plain values. Each drawing call checks for an open
 * path: while one is being built, figures are added to m_path instead of being drawn. Otherwise
 * the call pays the PlayBudget, measured in the picture's pixels through toImage(), before
 * touching the painter. The painter's transform is always rebuilt from the state as world, then
 * page to device, then device to picture pixels, then picture to painter. save() and restore()
 * keep m_saved and the painter's own save stack in step, and the destructor unwinds whatever
 * remains.
 */
#include "GdiCanvas.h"

#include "FontMapper.h"
#include "SymbolFonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace calvenne::render {

namespace {

// More objects than any program makes; a crafted index cannot grow the table.
constexpr quint32 kMaxObjects = 65536;
// Saved states deeper than this are not kept.
constexpr std::size_t kMaxSavedStates = 1024;

// The charset value GdiFont marks as symbols; text() converts such strings as the Symbol font.
constexpr quint8 kSymbolCharset = 2;

// Letters larger than this many pixels are drawn at it.
constexpr int kLargestLetters = 4096;

// The most points of two clips joined into one.
constexpr int kMostJoinedClipElements = 4096;

// Raster operations drawn as copies, and those that fill with a colour.
constexpr quint32 kSourceCopy = 0x00CC0020, kSourcePaint = 0x00EE0086, kSourceAnd = 0x008800C6,
                  kSourceInvert = 0x00660046, kMergeCopy = 0x00C000CA, kPatternCopy = 0x00F00021,
                  kBlackness = 0x00000042, kWhiteness = 0x00FF0062;

// Text alignment.
constexpr quint32 kUpdateCurrentPosition = 0x01;
// Centre includes the right bit, so alignment is read by comparing the masked value, not by
// testing single bits.
constexpr quint32 kHorizontalAlign = 0x06, kAlignRight = 0x02, kAlignCentre = 0x06;
constexpr quint32 kVerticalAlign = 0x18, kAlignBottom = 0x08, kAlignBaseline = 0x18;

} // namespace

QColor GdiCanvas::colour(quint32 colourRef)
{
    // A colour reference keeps red in its lowest byte: 0x00FF8000 gives red 0x00, green 0x80, blue
    // 0xFF.
    return QColor(int(colourRef & 0xFF), int((colourRef >> 8) & 0xFF),
                  int((colourRef >> 16) & 0xFF));
}

QPen GdiCanvas::pen(quint32 style, double width, const QColor &colour)
{
    QPen pen(colour, width);
    // A width of zero or less gives a cosmetic pen, one device pixel wide whatever the transform;
    // onDevice() widens it for a picture placed on a page.
    pen.setCosmetic(width <= 0);
    // The low nibble picks the dash pattern, the third the end cap and the fourth the join, so
    // 0x2201 is a dashed line with flat caps and mitred joins; unknown values keep a solid line
    // with round caps and joins.
    switch (style & 0x0F) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 5: pen.setStyle(Qt::NoPen); break;
    default: break;
    }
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
    return pen;
}

QBrush GdiCanvas::brush(quint32 style, const QColor &colour, quint32 hatch)
{
    constexpr quint32 kNull = 1, kHatched = 2;
    if (style == kNull)
        return QBrush(Qt::NoBrush);
    QBrush brush(colour);
    if (style == kHatched) {
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                                 Qt::FDiagPattern, Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
        // Hatch numbers past the table are clamped to its last entry rather than read out of
        // bounds.
        brush.setStyle(hatches[std::min<quint32>(hatch, 5)]);
    }
    return brush;
}

bool GdiCanvas::copiesSource(quint32 rasterOperation)
{
    return rasterOperation == kSourceCopy || rasterOperation == kSourcePaint
           || rasterOperation == kSourceAnd || rasterOperation == kSourceInvert
           || rasterOperation == kMergeCopy;
}

QImage GdiCanvas::sourceAsDrawn(const QImage &source, quint32 rasterOperation)
{
    // Only OR, XOR and AND change the bitmap; every other operation returns it untouched.
    QRgb unchanged = 0;
    if (rasterOperation == kSourcePaint || rasterOperation == kSourceInvert)
        unchanged = qRgb(0, 0, 0);
    else if (rasterOperation == kSourceAnd)
        unchanged = qRgb(255, 255, 255);
    else
        return source;
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced opaque before comparing, so a pixel counts by its colour alone;
            // matching pixels become fully transparent.
            if ((line[x] | 0xFF000000) == unchanged)
                line[x] = 0;
        }
    }
    return image;
}

void GdiCanvas::paintRectangle(const QRectF &rect, quint32 rasterOperation)
{
    // Raster operations other than these three draw nothing here.
    if (rasterOperation == kPatternCopy)
        fillRect(rect, m_state.brush);
    else if (rasterOperation == kBlackness)
        fillRect(rect, Qt::black);
    else if (rasterOperation == kWhiteness)
        fillRect(rect, Qt::white);
}

GdiCanvas::GdiCanvas(QPainter &painter, QSize picture, const QTransform &deviceToImage,
                     QPointF pixelsPerMm)
    : m_painter(painter), m_budget(picture), m_imageToPainter(painter.transform()),
      m_painterToImage(m_imageToPainter.inverted()), m_deviceToImage(deviceToImage),
      m_pixelsPerMm(pixelsPerMm)
{
    // The clip present at construction is kept, in the picture's pixels, so later clips can be
    // confined to it.
    if (m_painter.hasClipping())
        m_outerClip = m_painter.clipPath();
    // Starts in device units until the first mappingChanged().
    setTransformToImage(m_deviceToImage);
}

GdiCanvas::~GdiCanvas()
{
    // Pops one painter state for each save the metafile left open, leaving the painter as it was
    // handed over.
    for (; !m_saved.empty(); m_saved.pop_back())
        m_painter.restore();
}

QTransform GdiCanvas::toImage() const
{
    // Removing the picture-to-painter part leaves the mapping from current coordinates to picture
    // pixels, which the budget measures in.
    return m_painter.transform() * m_painterToImage;
}

void GdiCanvas::setTransformToImage(const QTransform &toImage)
{
    m_painter.setTransform(toImage * m_imageToPainter);
}

QPen GdiCanvas::onDevice(QPen pen) const
{
    // A picture of its own draws a cosmetic pen a pixel wide as it is.
    if (!pen.isCosmetic() || m_imageToPainter.isIdentity())
        return pen;
    // The square root of the determinant is the average scale: a picture drawn twice as large on
    // the page has determinant 4 and scale 2, so a one-pixel cosmetic pen becomes two device
    // pixels.
    const double scale = std::sqrt(std::abs(m_imageToPainter.determinant()));
    pen.setWidthF(std::max(pen.widthF(), 1.0) * scale);
    return pen;
}

void GdiCanvas::replaceClip(const QPainterPath &outline)
{
    // With no outer clip the new outline simply replaces the old one.
    if (!m_outerClip) {
        m_painter.setClipPath(outline, Qt::ReplaceClip);
        return;
    }
    // Going back to the outer clip and intersecting keeps the metafile's clip within the page's.
    resetClip();
    m_painter.setClipPath(outline, Qt::IntersectClip);
}

QTransform GdiCanvas::pageToDevice() const
{
    double sx = 1, sy = 1;
    const auto metric = [&](double mmPerUnit) {
        sx = m_pixelsPerMm.x() * mmPerUnit;
        // With 10 pixels per millimetre, LoMetric gives sx 1 and sy -1, since a tenth of a
        // millimetre is one pixel.
        sy = -m_pixelsPerMm.y() * mmPerUnit; // these modes count y upwards
    };
    switch (m_state.mapMode) {
    case LoMetric: metric(0.1); break;
    case HiMetric: metric(0.01); break;
    case LoEnglish: metric(0.254); break;
    case HiEnglish: metric(0.0254); break;
    case Twips: metric(25.4 / 1440); break;
    case Isotropic:
    case Anisotropic:
        // A zero window extent would divide by zero, so the mapping then stays one to one.
        if (m_state.windowExtent.width() != 0 && m_state.windowExtent.height() != 0) {
            sx = m_state.viewportExtent.width() / m_state.windowExtent.width();
            sy = m_state.viewportExtent.height() / m_state.windowExtent.height();
            if (m_state.mapMode == Isotropic) {
                // Isotropic keeps both axes at the smaller scale with each one's own sign: window
                // 100 by 100 and viewport 200 by -50 give sx 0.5 and sy -0.5.
                const double scale = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(scale, sx);
                sy = std::copysign(scale, sy);
            }
        }
        break;
    default: break;
    }
    // The window origin lands on the viewport origin after scaling.
    return QTransform(sx, 0, 0, sy, m_state.viewportOrigin.x() - m_state.windowOrigin.x() * sx,
                      m_state.viewportOrigin.y() - m_state.windowOrigin.y() * sy);
}

void GdiCanvas::mappingChanged()
{
    // Qt applies the left factor first, so a point passes through the world transform, then the
    // page mapping, then device to picture.
    setTransformToImage(m_state.world * pageToDevice() * m_deviceToImage);
}

void GdiCanvas::save()
{
    // Saves past the limit are dropped, and restores then find fewer states to take back.
    if (m_saved.size() >= kMaxSavedStates)
        return;
    m_saved.push_back(m_state);
    m_painter.save();
}

void GdiCanvas::restore(int count)
{
    // Stops early when the stack runs out, so a count larger than the depth empties it.
    for (int i = 0; i < count && !m_saved.empty(); ++i) {
        m_state = m_saved.back();
        m_saved.pop_back();
        m_painter.restore();
    }
    // The restored state may have a different mapping, so the transform is rebuilt from it,
    // replacing any set by setLogicalToDevice().
    mappingChanged();
}

void GdiCanvas::setObject(quint32 index, Object object)
{
    // Indexes past the limit are ignored, so the table never holds more than kMaxObjects slots.
    if (index >= kMaxObjects)
        return;
    // Growing fills the gap with empty slots, which addObject() may fill later.
    if (index >= m_objects.size())
        m_objects.resize(index + 1);
    m_objects[index] = std::move(object);
}

void GdiCanvas::addObject(Object object)
{
    for (auto &slot : m_objects) {
        // An empty slot is the lowest free place, so a deleted object's index is reused first.
        if (std::holds_alternative<std::monostate>(slot)) {
            slot = std::move(object);
            return;
        }
    }
    // With the table full and no slot free, the object is dropped.
    if (m_objects.size() < kMaxObjects)
        m_objects.push_back(std::move(object));
}

void GdiCanvas::deleteObject(quint32 index)
{
    if (index < m_objects.size())
        m_objects[index] = std::monostate();
}

void GdiCanvas::selectStockObject(quint32 stock)
{
    switch (stock) {
    // Stock objects 0 to 5 are brushes from white through greys to black and none, 6 to 8 pens,
    // and the listed font numbers all reset the font; any other number changes nothing.
    case 0: m_state.brush = QBrush(Qt::white); break;
    case 1: m_state.brush = QBrush(QColor(0xC0, 0xC0, 0xC0)); break;
    case 2: m_state.brush = QBrush(QColor(0x80, 0x80, 0x80)); break;
    case 3: m_state.brush = QBrush(QColor(0x40, 0x40, 0x40)); break;
    case 4: m_state.brush = QBrush(Qt::black); break;
    case 5: m_state.brush = QBrush(Qt::NoBrush); break;
    case 6: m_state.pen = QPen(QColor(Qt::white), 0); break;
    case 7: m_state.pen = QPen(QColor(Qt::black), 0); break;
    case 8: m_state.pen = QPen(Qt::NoPen); break;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17: m_state.font = GdiFont(); break;
    default: break;
    }
}

void GdiCanvas::selectObject(quint32 index)
{
    // The high bit marks a stock object; the rest of the index is its number.
    if (index & 0x80000000) {
        selectStockObject(index & 0x7FFFFFFF);
        return;
    }
    // An index past the table, an empty slot or an UnusedObject leaves the state as it was.
    if (index >= m_objects.size())
        return;
    const Object &object = m_objects[index];
    if (const auto *pen = std::get_if<QPen>(&object))
        m_state.pen = *pen;
    else if (const auto *brush = std::get_if<QBrush>(&object))
        m_state.brush = *brush;
    else if (const auto *font = std::get_if<GdiFont>(&object))
        m_state.font = *font;
}

QPainterPath &GdiCanvas::pathToExtend()
{
    // A path opened without a MoveTo starts at the current position, so a following LineTo draws
    // from there.
    if (!m_path) {
        m_path.emplace();
        m_path->moveTo(m_state.position);
    }
    return *m_path;
}

void GdiCanvas::shape(const QPainterPath &path, bool fill)
{
    if (m_buildingPath) {
        // No moveTo is needed here, since addPath brings its own starting point.
        if (!m_path)
            m_path.emplace();
        m_path->addPath(path);
        return;
    }
    fillAndStroke(path, fill, true);
}

void GdiCanvas::fillAndStroke(const QPainterPath &path, bool fill, bool stroke)
{
    const QTransform toDevice = toImage();
    // The fill goes first so the outline lies over it; the budget is asked separately for each, so
    // one may be drawn without the other.
    if (fill && m_state.brush.style() != Qt::NoBrush
        && m_budget.takeFill(path, toDevice, m_state.clipPieces))
        m_painter.fillPath(path, m_state.brush);
    if (stroke && m_state.pen.style() != Qt::NoPen
        && m_budget.takeStroke(path, m_state.pen, toDevice, m_state.clipPieces))
        m_painter.strokePath(path, onDevice(m_state.pen));
}

void GdiCanvas::moveTo(const QPointF &point)
{
    m_state.position = point;
    // Inside a path a MoveTo also starts a new figure.
    if (m_buildingPath) {
        if (!m_path)
            m_path.emplace();
        m_path->moveTo(point);
    }
}

void GdiCanvas::lineTo(const QPointF &point)
{
    polylineTo(QPolygonF{point});
}

void GdiCanvas::polylineTo(const QPolygonF &points)
{
    if (points.isEmpty())
        return;
    if (m_buildingPath) {
        QPainterPath &path = pathToExtend();
        for (const QPointF &point : points)
            path.lineTo(point);
    } else {
        // Outside a path the segments form a single stroked line from the current position, never
        // filled.
        QPainterPath path(m_state.position);
        for (const QPointF &point : points)
            path.lineTo(point);
        shape(path, false);
    }
    // The current position ends at the last point given.
    m_state.position = points.back();
}

void GdiCanvas::polyline(const QPolygonF &points, bool closed)
{
    if (points.isEmpty())
        return;
    QPainterPath path;
    path.setFillRule(m_state.fillRule);
    path.addPolygon(points);
    // Closed polygons are filled and outlined, open ones only stroked.
    if (closed)
        path.closeSubpath();
    shape(path, closed);
}

void GdiCanvas::polyPolygon(const std::vector<QPolygonF> &polygons, bool closed)
{
    QPainterPath path;
    path.setFillRule(m_state.fillRule);
    for (const QPolygonF &polygon : polygons) {
        path.addPolygon(polygon);
        // Each polygon is closed on its own, so the fill rule decides where they overlap and can
        // leave holes.
        if (closed)
            path.closeSubpath();
    }
    shape(path, closed);
}

void GdiCanvas::bezier(const QPolygonF &points, bool fromPosition)
{
    if (!fromPosition && points.isEmpty())
        return;
    // Only curves continuing from the current position join an open path; others are drawn as
    // their own figure, which shape() still adds to the path.
    const bool continuesPath = m_buildingPath && fromPosition;
    QPainterPath own(fromPosition ? m_state.position : points[0]);
    QPainterPath &path = continuesPath ? pathToExtend() : own;
    // Groups of three points make one curve and a trailing incomplete group is skipped: seven
    // points not from the current position give curves of points 1 to 3 and 4 to 6.
    for (qsizetype at = fromPosition ? 0 : 1; at + 2 < points.size(); at += 3)
        path.cubicTo(points[at], points[at + 1], points[at + 2]);
    m_state.position = path.currentPosition();
    if (!continuesPath)
        shape(own, false);
}

void GdiCanvas::arc(const QRectF &box, const QPointF &start, const QPointF &end, int kind)
{
    if (box.isEmpty())
        return;
    const QPointF centre = box.center();
    const auto angleOf = [&](const QPointF &point) {
        // Dividing by the box's size turns the point's direction into the ellipse's own angle, and
        // negating y makes it counter-clockwise on screen as Qt's arcs are.
        return qRadiansToDegrees(std::atan2(-(point.y() - centre.y()) / box.height(),
                                            (point.x() - centre.x()) / box.width()));
    };
    const double from = angleOf(start);
    double sweep = angleOf(end) - from;
    // An end at or before the start wraps round: start 90 and end 0 sweep 270 degrees, and equal
    // angles draw the whole ellipse.
    if (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    // A pie starts at the centre so closing adds both radii; a chord closes straight between the
    // arc's ends.
    if (kind == 2)
        path.moveTo(centre);
    else
        path.arcMoveTo(box, from);
    path.arcTo(box, from, sweep);
    if (kind != 0)
        path.closeSubpath();
    shape(path, kind != 0);
}

void GdiCanvas::rectangle(const QRectF &box)
{
    QPainterPath path;
    path.addRect(box);
    shape(path, true);
}

void GdiCanvas::ellipse(const QRectF &box)
{
    QPainterPath path;
    path.addEllipse(box);
    shape(path, true);
}

void GdiCanvas::roundRectangle(const QRectF &box, const QSizeF &corner)
{
    QPainterPath path;
    // Qt takes radii, half the corner ellipse's size.
    path.addRoundedRect(box, corner.width() / 2, corner.height() / 2);
    shape(path, true);
}

void GdiCanvas::beginPath()
{
    // A new path discards any earlier one that was not drawn or used as a clip.
    m_path.reset();
    m_buildingPath = true;
}

void GdiCanvas::endPath()
{
    // The path is kept for drawPath() or clipToPath().
    m_buildingPath = false;
}

void GdiCanvas::abortPath()
{
    m_path.reset();
    m_buildingPath = false;
}

void GdiCanvas::closeFigure()
{
    if (m_path)
        m_path->closeSubpath();
}

void GdiCanvas::drawPath(bool fill, bool stroke)
{
    // Nothing is drawn while the path is still open or when there is none; drawing consumes the
    // path.
    if (!m_path || m_buildingPath)
        return;
    m_path->setFillRule(m_state.fillRule);
    fillAndStroke(*m_path, fill, stroke);
    m_path.reset();
}

void GdiCanvas::clipToPath(bool replace)
{
    if (!m_path)
        return;
    clip(*m_path, replace);
    m_path.reset();
}

void GdiCanvas::fillRect(const QRectF &rect, const QBrush &brush)
{
    // Normalising lets rectangles given with a negative width or height still fill.
    if (brush.style() != Qt::NoBrush && m_budget.takeArea(rect, toImage(), m_state.clipPieces))
        m_painter.fillRect(rect.normalized(), brush);
}

void GdiCanvas::setPixel(const QPointF &point, const QColor &colour)
{
    const QRectF pixel(point, QSizeF(1, 1));
    // A pixel is a one-unit square in logical units, and none is set while a path is being built.
    if (!m_buildingPath && m_budget.takeArea(pixel, toImage(), m_state.clipPieces))
        m_painter.fillRect(pixel, colour);
}

void GdiCanvas::text(QPointF reference, QString string, const std::vector<double> &advances,
                     const std::optional<QRectF> &opaqueRect)
{
    if (string.isEmpty())
        return;
    const GdiFont &logical = m_state.font;
    // Characters of symbol fonts become Unicode before measuring, so widths match what is drawn.
    if (SymbolFonts::isSymbolFont(logical.face))
        string = SymbolFonts::toUnicode(string, logical.face);
    else if (logical.charset == kSymbolCharset)
        string = SymbolFonts::toUnicode(string, QStringLiteral("Symbol"));

    const QTransform toImage = this->toImage();
    if (opaqueRect && !opaqueRect->isEmpty()
        && m_budget.takeArea(*opaqueRect, toImage, m_state.clipPieces))
        m_painter.fillRect(opaqueRect->normalized(), m_state.backgroundColour);
    // With the update flag set the text starts at the current position and the reference point is
    // ignored.
    const QPointF origin =
        (m_state.textAlign & kUpdateCurrentPosition) ? m_state.position : reference;
    const QPointF at = toImage.map(origin);
    // The lengths of the mapped unit vectors give picture pixels per logical unit along each axis.
    const double scaleX = QLineF(toImage.map(QPointF(0, 0)), toImage.map(QPointF(1, 0))).length();
    const double scaleY = QLineF(toImage.map(QPointF(0, 0)), toImage.map(QPointF(0, 1))).length();

    // Letters are drawn in the picture's pixels, so that a mapping that
    // turns y upwards does not mirror them.
    QFont font;
    FontMapper::setFamilies(font, logical.face);
    font.setBold(logical.bold);
    font.setItalic(logical.italic);
    font.setUnderline(logical.underline);
    font.setStrikeOut(logical.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    const double pixelsPerPoint = m_painter.device()->logicalDpiY() / 72.0;
    double pixels = std::abs(logical.height) * scaleY;
    // A height under half a pixel, including zero, falls back to twelve logical units.
    if (pixels < 0.5)
        pixels = 12 * scaleY;
    font.setPointSizeF(std::max(0.5, pixels / pixelsPerPoint));
    if (logical.height > 0) {
        // A positive height is the letters' cell, ascent and descent, not
        // their size.
        const QFontMetricsF cell(font, m_painter.device());
        // Rescales by the ratio of wanted to actual cell: asking for a 20-pixel cell, if a
        // 20-pixel font has a 25-pixel cell, the font becomes 20 times 20 over 25, 16 pixels.
        if (cell.height() > 0)
            font.setPointSizeF(std::max(0.5, pixels * pixels / cell.height() / pixelsPerPoint));
    }
    const QFontMetricsF metrics(font, m_painter.device());
    double width = 0;
    // Given advances set the width; without them Qt measures the string.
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
    // Qt draws from the baseline, so the default top alignment moves it down by the ascent.
    double y = metrics.ascent();
    switch (m_state.textAlign & kVerticalAlign) {
    case kAlignBaseline: y = 0; break;
    case kAlignBottom: y = -metrics.descent(); break;
    default: break;
    }
    // The budget is checked before the painter is touched, so refused text leaves nothing half
    // drawn.
    if (!m_budget.takeLetters(string.size(), metrics.height(), m_state.clipPieces))
        return;

    m_painter.save();
    // Drawing in picture pixels from the mapped origin avoids a mapping's flip or stretch reaching
    // the letters.
    m_painter.setTransform(m_imageToPainter);
    m_painter.translate(at);
    // Escapement is counter-clockwise in tenths of a degree while Qt rotates clockwise: 900 turns
    // text to read upwards.
    m_painter.rotate(-logical.escapement / 10.0);
    // An explicit opaque rectangle already filled the background; otherwise the opaque mode fills
    // the text's own box.
    if (m_state.opaqueBackground && !opaqueRect)
        m_painter.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()),
                           m_state.backgroundColour);
    m_painter.setFont(font);
    m_painter.setPen(m_state.textColour);
    if (advances.empty()) {
        m_painter.drawText(QPointF(x, y), string);
    } else {
        double along = x;
        std::size_t character = 0;
        for (qsizetype i = 0; i < string.size(); ++i) {
            // A surrogate pair is one character with one advance.
            const qsizetype length = string[i].isHighSurrogate() && i + 1 < string.size() ? 2 : 1;
            m_painter.drawText(QPointF(along, y), string.mid(i, length));
            // When fewer advances than characters are given, the last one is reused for the rest.
            along += advances[std::min(character++, advances.size() - 1)] * scaleX;
            i += length - 1;
        }
    }
    m_painter.restore();
    if (m_state.textAlign & kUpdateCurrentPosition)
        m_state.position = origin + QPointF(scaleX > 0 ? width / scaleX : 0, 0);
}

void GdiCanvas::image(const QRectF &target, const QImage &picture, const QRectF &source)
{
    if (picture.isNull() || m_buildingPath)
        return;
    // An empty source rectangle means the whole picture.
    const QRectF from = source.isEmpty() ? QRectF(picture.rect()) : source;
    if (m_budget.takeImage(target, toImage(), m_state.clipPieces))
        m_painter.drawImage(target.normalized(), picture, from);
}

void GdiCanvas::clip(const QPainterPath &outline, bool replace)
{
    // Replacing starts the count of pieces from none, since the old clip no longer applies.
    const int pieces = replace ? 0 : m_state.clipPieces;
    // A refused clip leaves the old one in force and its count unchanged.
    if (!m_budget.takeClip(outline, toImage(), pieces))
        return;
    if (replace)
        replaceClip(outline);
    else
        m_painter.setClipPath(outline, Qt::IntersectClip);
    m_state.clipPieces = m_budget.clipPiecesWith(pieces, outline);
}

void GdiCanvas::setLogicalToDevice(const QTransform &toDevice)
{
    setTransformToImage(toDevice * m_deviceToImage);
}

void GdiCanvas::fillPath(const QPainterPath &path, const QBrush &brush)
{
    if (brush.style() != Qt::NoBrush && m_budget.takeFill(path, toImage(), m_state.clipPieces))
        m_painter.fillPath(path, brush);
}

void GdiCanvas::strokePath(const QPainterPath &path, const QPen &pen)
{
    if (pen.style() != Qt::NoPen && m_budget.takeStroke(path, pen, toImage(), m_state.clipPieces))
        m_painter.strokePath(path, onDevice(pen));
}

void GdiCanvas::imageOnto(const QPolygonF &corners, const QImage &picture, const QRectF &source)
{
    if (picture.isNull() || corners.size() < 3)
        return;
    const QRectF from = source.isEmpty() ? QRectF(picture.rect()) : source;
    // The unit square onto the parallelogram, the picture's source onto it.
    const QPointF across = corners[1] - corners[0], down = corners[2] - corners[0];
    // Maps the unit square onto the parallelogram: (1, 0) goes to the second corner and (0, 1) to
    // the third.
    const QTransform onto(across.x(), across.y(), down.x(), down.y(), corners[0].x(),
                          corners[0].y());
    const QTransform toDevice = onto * toImage();
    const QRectF unit(0, 0, 1, 1);
    // Collinear corners give a transform that cannot be inverted, and nothing is drawn.
    if (!toDevice.isInvertible() || !m_budget.takeImage(unit, toDevice, m_state.clipPieces))
        return;
    // The painter's save and restore bring back the transform changed for the image.
    m_painter.save();
    setTransformToImage(toDevice);
    m_painter.drawImage(unit, picture, from);
    m_painter.restore();
}

void GdiCanvas::letters(const QPointF &baseline, const QString &text, QFont font, double em,
                        const QColor &colour)
{
    // The baseline is multiplied by the scale because lettersScaled() shrinks the painter by the
    // same factor.
    lettersScaled(text, font, em, colour,
                  [&](double scale) { m_painter.drawText(baseline * scale, text); });
}

void GdiCanvas::letters(const QRectF &box, int flags, const QString &text, QFont font, double em,
                        const QColor &colour)
{
    lettersScaled(text, font, em, colour, [&](double scale) {
        const QRectF scaled(box.topLeft() * scale, box.size() * scale);
        m_painter.drawText(scaled, flags, text);
    });
}

// Qt sizes letters in whole pixels: they are drawn at about their size in
// the picture, the logical units scaled to match, so that small units
// (inches, say) keep their letters' size.
void GdiCanvas::lettersScaled(const QString &text, QFont &font, double em, const QColor &colour,
                              const std::function<void(double scale)> &draw)
{
    // The letters' size in picture pixels, from the average scale of the current mapping.
    const double pixels = std::abs(em) * std::sqrt(std::abs(toImage().determinant()));
    if (text.isEmpty() || !std::isfinite(pixels) || pixels < 0.5
        || !m_budget.takeLetters(text.size(), pixels, m_state.clipPieces))
        return;
    // Rounding to whole pixels, then deriving the scale from the rounded size, makes the drawn
    // size match exactly; above 4096 pixels the letters are drawn at that size.
    const int size = std::clamp(int(std::lround(pixels)), 1, kLargestLetters);
    // With em 0.25 and a mapping of 96 pixels per unit, size is 24 and scale 96, so after the
    // painter shrinks by 96 one drawing unit is one picture pixel.
    const double scale = size / std::abs(em);
    font.setPixelSize(size);
    m_painter.save();
    m_painter.scale(1 / scale, 1 / scale);
    m_painter.setFont(font);
    m_painter.setPen(colour);
    draw(scale);
    m_painter.restore();
}

void GdiCanvas::combineClip(const QPainterPath &outline, ClipCombine combine)
{
    switch (combine) {
    case ClipCombine::Replace: clip(outline, true); break;
    case ClipCombine::Intersect: clip(outline, false); break;
    case ClipCombine::Unite: {
        // Joining outlines takes time that grows faster than their size,
        // which the budget does not count: large ones are left as they are.
        if (!m_painter.hasClipping())
            break;
        const QPainterPath current = m_painter.clipPath();
        if (current.elementCount() + outline.elementCount() <= kMostJoinedClipElements)
            clip(current.united(outline), true);
        break;
    }
    case ClipCombine::Exclude: {
        QPainterPath everything;
        // A rectangle far beyond any picture stands for everything, so cutting the outline from it
        // and intersecting removes just the outline.
        everything.addRect(QRectF(-1e7, -1e7, 2e7, 2e7));
        clip(everything.subtracted(outline), false);
        break;
    }
    }
}

void GdiCanvas::restoreTo(std::size_t depth)
{
    // Only goes back down; a depth at or past the current one does nothing.
    if (depth < m_saved.size())
        restore(int(m_saved.size() - depth));
}

void GdiCanvas::intersectClip(const QRectF &rect)
{
    // A rectangle adds no pieces to a row.
    QPainterPath inside;
    inside.addRect(rect.normalized());
    // The piece count is left as it was, since a rectangle adds none.
    if (m_budget.takeClip(inside, toImage(), m_state.clipPieces))
        m_painter.setClipRect(rect.normalized(), Qt::IntersectClip);
}

void GdiCanvas::excludeClip(const QRectF &rect)
{
    QPainterPath outside;
    outside.addRect(QRectF(-1e7, -1e7, 2e7, 2e7));
    QPainterPath excluded;
    excluded.addRect(rect.normalized());
    clip(outside.subtracted(excluded), false);
}

void GdiCanvas::clipToDeviceRegion(const QPainterPath &region, bool replace)
{
    const QTransform saved = m_painter.transform();
    // The region is in device units, so the mapping is set to device to picture for the clip and
    // put back after.
    setTransformToImage(m_deviceToImage);
    clip(region, replace);
    m_painter.setTransform(saved);
}

void GdiCanvas::fillDeviceRegion(const QPainterPath &region, const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush)
        return;
    const QTransform saved = m_painter.transform();
    setTransformToImage(m_deviceToImage);
    // The budget measures the region through the device mapping, the one in force while it is
    // filled.
    if (m_budget.takeFill(region, m_deviceToImage, m_state.clipPieces))
        m_painter.fillPath(region, brush);
    m_painter.setTransform(saved);
}

void GdiCanvas::resetClip()
{
    // Clearing the count first matters to replaceClip(), which then intersects and lets clip() set
    // the new count.
    m_state.clipPieces = 0;
    if (!m_outerClip) {
        m_painter.setClipping(false);
        return;
    }
    const QTransform saved = m_painter.transform();
    // The outer clip was taken under the picture-to-painter transform, so it is set back under
    // that one.
    m_painter.setTransform(m_imageToPainter);
    m_painter.setClipPath(*m_outerClip, Qt::ReplaceClip);
    m_painter.setTransform(saved);
}

} // namespace calvenne::render
