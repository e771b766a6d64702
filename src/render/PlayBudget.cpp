#include "PlayBudget.h"

#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace calvenne::render {

namespace {

// What Qt's raster engine spends, in units. Reading a record and calling
// into the painter.
constexpr qint64 kRecord = 50;
// Its rasteriser (qgrayraster) makes a cell for each pixel an edge passes
// through, keeping each row's cells in a sorted list that each new one
// walks. It works down the outline in bands of rows, as many as its pool
// of about 190 cells holds (at most 18 rows; one row when a row has more
// cells, the pool grown to hold them), found by halving bands that
// overflow. Each band walks every slanted edge reaching into it over the
// edge's whole length, pixel by pixel, in the device or not (level and
// upright ones only where they are in the band): an outline of many long
// edges crossing each other, or of edges a million pixels long (a pen a
// million units wide), is walked over and over.
constexpr double kBandRows = 18;
constexpr double kCellsABand = 190;
constexpr double kEdgeStep = 8;
constexpr double kRowStep = 0.25;
// A pixel of a line a pixel wide, drawn along it (only inside the device).
constexpr double kLinePixel = 8;
// Blending a pixel of a colour, of a picture drawn scaled; decoding and
// converting one of a bitmap.
constexpr double kPixel = 0.5;
constexpr double kImagePixel = 4;
constexpr double kDecodedPixel = 4;
// Each drawing operation matches each row it covers against the clip's
// pieces in that row.
constexpr double kClipPiece = 4;
// A letter drawn: its shape looked up or made, then blended.
constexpr double kLetter = 2000;
// No row is cut into more pieces than it has pixels.
constexpr int kMaxClipPieces = 1 << 16;
// The most lines Qt flattens a curve into.
constexpr double kMostLines = 512;
// What an edge longer than this costs is beyond any budget anyway.
constexpr double kLongestEdge = 1e12;
// An outline reaching beyond this many pixels from the origin, or wider or
// taller, is cut to the device before it is rasterised (Qt's
// QT_RASTER_COORD_LIMIT); one within it is walked whole.
constexpr double kCutBeyond = (1 << 23) - 1;

// How much of `line` lies inside `box`.
double lengthWithin(const QLineF &line, const QRectF &box)
{
    const double dx = line.dx(), dy = line.dy();
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return 0;
    double from = 0, to = 1;
    const auto keep = [&](double towards, double room) {
        if (towards == 0)
            return room >= 0;
        const double at = room / towards;
        if (towards < 0)
            from = std::max(from, at);
        else
            to = std::min(to, at);
        return from <= to;
    };
    if (keep(-dx, line.x1() - box.left()) && keep(dx, box.right() - line.x1())
        && keep(-dy, line.y1() - box.top()) && keep(dy, box.bottom() - line.y1()))
        return (to - from) * std::hypot(dx, dy);
    return 0;
}

} // namespace

PlayBudget::PlayBudget(QSize picture, qint64 units)
    : m_picture(picture.expandedTo({1, 1})), m_left(units)
{
}

bool PlayBudget::take(qint64 units)
{
    if (m_spent)
        return false;
    if (units > m_left) {
        m_spent = true;
        m_left = 0;
        return false;
    }
    m_left -= units;
    return true;
}

bool PlayBudget::takeRecord()
{
    return take(kRecord);
}

bool PlayBudget::takePixels(qint64 pixels)
{
    return take(qint64(double(std::max<qint64>(pixels, 0)) * kDecodedPixel));
}

int PlayBudget::clipPiecesWith(int clipPieces, const QPainterPath &outline) const
{
    const qint64 pieces = qint64(clipPieces) + outline.elementCount() / 2 + 1;
    return int(std::min<qint64>(pieces, std::min(kMaxClipPieces, m_picture.width())));
}

qint64 PlayBudget::rowsOf(const QRectF &deviceBox) const
{
    const double top = std::clamp(deviceBox.top(), 0.0, double(m_picture.height()));
    const double bottom = std::clamp(deviceBox.bottom(), 0.0, double(m_picture.height()));
    return qint64(std::ceil(bottom) - std::floor(top));
}

bool PlayBudget::takeArea(const QRectF &area, const QTransform &toDevice, int clipPieces)
{
    return takeBlend(area, toDevice, clipPieces, kPixel);
}

bool PlayBudget::takeImage(const QRectF &area, const QTransform &toDevice, int clipPieces)
{
    return takeBlend(area, toDevice, clipPieces, kImagePixel);
}

bool PlayBudget::takeBlend(const QRectF &area, const QTransform &toDevice, int clipPieces,
                           double perPixel)
{
    const QRectF box =
        toDevice.mapRect(area.normalized()).intersected(QRectF(QPointF(0, 0), QSizeF(m_picture)));
    if (box.isEmpty())
        return take(kRecord);
    const qint64 rows = rowsOf(box);
    return take(
        kRecord
        + qint64(box.width() * box.height() * perPixel + double(rows) * clipPieces * kClipPiece));
}

bool PlayBudget::takeLetters(qsizetype count, double pixels, int clipPieces)
{
    const double area = std::min(pixels * pixels, double(m_picture.width()) * m_picture.height());
    const double rows = std::min(pixels, double(m_picture.height()));
    const double each = kLetter + area * kPixel + rows * clipPieces * kClipPiece;
    return take(kRecord + qint64(double(count) * each));
}

// Charges the rasteriser's cells, spread evenly over the rows their edge
// crosses, and its walks of every edge, band by band.
qint64 PlayBudget::rasterCost(const QPainterPath &outline, const QTransform &toDevice,
                              int clipPieces)
{
    const int height = m_picture.height();
    const double widest = m_picture.width() + 2;
    if (m_rowCells.size() != std::size_t(height) + 1)
        m_rowCells.assign(std::size_t(height) + 1, 0);
    int firstRow = height, endRow = 0;
    // Edges, the length of those reaching into the device's rows, and that
    // length times the rows each spans there.
    double edges = 0, length = 0, lengthByRows = 0;
    const auto walk = [&](double top, double bottom, double size) {
        if (!std::isfinite(size) || size > kLongestEdge)
            size = kLongestEdge;
        if (bottom < 0 || top >= height)
            return false;
        length += size;
        lengthByRows += size * (std::min(bottom, double(height)) - std::max(top, 0.0) + 1);
        return true;
    };
    const QRectF control = toDevice.mapRect(outline.controlPointRect());
    const bool cut =
        !QRectF(-kCutBeyond, -kCutBeyond, 2 * kCutBeyond, 2 * kCutBeyond).contains(control)
        || control.width() > kCutBeyond || control.height() > kCutBeyond;
    // Curves are cut into lines by their size, however little of them is in
    // the device (unless the outline is cut to it first), and flattened
    // into about the root of their size. Counted first, from their control
    // points: flattening many large ones only to find them beyond the
    // budget would spend what the budget is there to spare.
    const QPainterPath device = toDevice.map(outline);
    double flattened = 0;
    for (int i = 0; i + 3 < device.elementCount(); ++i) {
        if (device.elementAt(i + 1).type != QPainterPath::CurveToElement)
            continue;
        double left = device.elementAt(i).x, right = left;
        double top = device.elementAt(i).y, bottom = top;
        for (int k = i + 1; k <= i + 3; ++k) {
            left = std::min(left, device.elementAt(k).x);
            right = std::max(right, device.elementAt(k).x);
            top = std::min(top, device.elementAt(k).y);
            bottom = std::max(bottom, device.elementAt(k).y);
        }
        const double size = (right - left) + (bottom - top);
        flattened +=
            std::isfinite(size) ? std::min(2 * std::sqrt(size) + 1, kMostLines) : kMostLines;
        if (!cut)
            walk(top, bottom, size);
    }
    // Each line is walked in each band it reaches: at least one a band of
    // the rows the outline covers.
    const double leastBands = std::max(1.0, double(rowsOf(control)) / kBandRows);
    if (length * kEdgeStep + (flattened + device.elementCount()) * leastBands > double(m_left))
        return m_left + 1;
    const QRectF kept(QPointF(-1, -1), QSizeF(m_picture) + QSizeF(2, 2));
    QRectF covered;
    for (QPolygonF polygon : outline.toSubpathPolygons(toDevice)) {
        if (cut) {
            for (QPointF &point : polygon)
                point = QPointF(std::clamp(point.x(), kept.left(), kept.right()),
                                std::clamp(point.y(), kept.top(), kept.bottom()));
        }
        covered |= polygon.boundingRect();
        edges += double(polygon.size());
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % polygon.size()];
            const double dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
            const double top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
            // Level and upright edges are stepped over in the band alone.
            const double steps =
                dx == 0 || dy == 0
                    ? std::min(dx, widest) + std::min(bottom, double(height)) - std::max(top, 0.0)
                    : dx + dy;
            if (!walk(top, bottom, steps) || !(dy > 0))
                continue;
            const double from = std::floor(std::max(top, 0.0));
            const double to = std::ceil(std::min(bottom, double(height)));
            if (to <= from)
                continue;
            const double across = std::min(dx * (to - from) / dy, widest);
            const double perRow = across / (to - from) + 1;
            m_rowCells[std::size_t(from)] += perRow;
            m_rowCells[std::size_t(to)] -= perRow;
            firstRow = std::min(firstRow, int(from));
            endRow = std::max(endRow, int(to));
        }
    }
    // The bands, twice over for those halved, and the cells' lookups.
    double bands = 0, lookups = 0, inRow = 0;
    for (int row = firstRow; row <= endRow && row <= height; ++row) {
        inRow += m_rowCells[std::size_t(row)];
        m_rowCells[std::size_t(row)] = 0;
        const double cells = std::clamp(inRow, 0.0, widest);
        lookups += std::max(inRow, 0.0) * cells;
        bands += 2 / std::clamp(kCellsABand / std::max(cells, 1.0), 1.0, kBandRows);
    }
    const double rows = std::max(endRow - firstRow, 1);
    bands = std::max(bands, 1.0);
    const double walked = length + bands / rows * lengthByRows;

    const QRectF box = covered.intersected(QRectF(QPointF(0, 0), QSizeF(m_picture)));
    const double blended = box.isEmpty() ? 0 : box.width() * box.height() * kPixel;
    const double clipped = box.isEmpty() ? 0 : double(rowsOf(box)) * clipPieces * kClipPiece;
    const double cost = edges * bands + walked * kEdgeStep + lookups * kRowStep + blended + clipped;
    return kRecord + qint64(std::min(cost, 1e15));
}

bool PlayBudget::takeFill(const QPainterPath &outline, const QTransform &toDevice, int clipPieces)
{
    if (m_spent)
        return false;
    return take(rasterCost(outline, toDevice, clipPieces));
}

bool PlayBudget::takeStroke(const QPainterPath &path, const QPen &pen, const QTransform &toDevice,
                            int clipPieces)
{
    if (m_spent)
        return false;
    // A pen a pixel wide or less is drawn along the path, a pixel at a
    // time, dashes and all; a wider one fills the outline of its stroke
    // (dashes cut from it, which only take some away).
    const double scale = std::sqrt(std::abs(toDevice.determinant()));
    if (pen.isCosmetic() || pen.widthF() * scale <= 1) {
        const QRectF device(QPointF(-1, -1), QSizeF(m_picture) + QSizeF(2, 2));
        double length = 0;
        for (const QPolygonF &polygon : path.toSubpathPolygons(toDevice)) {
            for (qsizetype i = 1; i < polygon.size(); ++i)
                length += lengthWithin(QLineF(polygon[i - 1], polygon[i]), device);
        }
        return take(kRecord + qint64(length * (kLinePixel + clipPieces * kClipPiece)));
    }
    QPainterPathStroker stroker(
        QPen(Qt::black, pen.widthF(), Qt::SolidLine, pen.capStyle(), pen.joinStyle()));
    stroker.setMiterLimit(pen.miterLimit());
    return take(rasterCost(stroker.createStroke(path), toDevice, clipPieces));
}

bool PlayBudget::takeClip(const QPainterPath &outline, const QTransform &toDevice, int clipPieces)
{
    if (m_spent)
        return false;
    return take(rasterCost(outline, toDevice, clipPieces)
                + qint64(double(m_picture.height()) * clipPieces * kClipPiece));
}

} // namespace calvenne::render
