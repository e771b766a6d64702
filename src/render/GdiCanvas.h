#pragma once

#include "PlayBudget.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QFont;
class QPainter;

namespace calvenne::render {

// A metafile's logical font.
struct GdiFont {
    qint32 height = 0;     // negative: the letters' size; positive: their cell's
    qint32 escapement = 0; // tenths of a degree, counter-clockwise
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    quint8 charset = 0; // 2: symbols
    QString face;
};

// What both metafile players draw onto: the device context of the
// drawing program the metafile records (mapping, pen, brush, font,
// colours, text alignment, current position and path) as a stack of plain
// states, and the drawing operations records ask for, in logical units,
// onto a QPainter in the picture's pixels.
//
// The painter's transform and clip as they are when the canvas is made map
// the picture's pixels onto its device and bound what it draws: identity
// and none for a picture of its own; the place of the picture on a page
// that keeps shapes (PlayOnto), where a pen one pixel wide stays as wide as
// a pixel of the picture and the metafile's clips stay within the page's.
//
// Every record and operation is paid for from the picture's PlayBudget;
// once it is spent, nothing more is drawn and the players stop reading.
class GdiCanvas {
public:
    enum MapMode {
        Text = 1,
        LoMetric,
        HiMetric,
        LoEnglish,
        HiEnglish,
        Twips,
        Isotropic,
        Anisotropic
    };
    // An object the canvas does not use (a palette, a region) still takes
    // its place in the table.
    struct UnusedObject {};
    using Object = std::variant<std::monostate, QPen, QBrush, GdiFont, UnusedObject>;

    struct State {
        QTransform world;
        int mapMode = Text;
        QPointF windowOrigin, viewportOrigin;
        QSizeF windowExtent{1, 1}, viewportExtent{1, 1};
        QPen pen{QColor(Qt::black), 0};
        QBrush brush{Qt::white};
        GdiFont font;
        QColor textColour = Qt::black;
        QColor backgroundColour = Qt::white;
        bool opaqueBackground = true;
        quint32 textAlign = 0;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        QPointF position;
        int clipPieces = 0; // PlayBudget's, for the clip in force
    };

    // The drawing objects a metafile describes, as Qt's.
    static QColor colour(quint32 colourRef);
    static QPen pen(quint32 style, double width, const QColor &colour);
    static QBrush brush(quint32 style, const QColor &colour, quint32 hatch);
    // Whether a raster operation copies the source bitmap (others that
    // need one are left out, needing the picture under them).
    static bool copiesSource(quint32 rasterOperation);
    // The source bitmap as a copying raster operation draws it: OR and XOR
    // leave what is under black pixels, AND what is under white ones, so
    // those are clear; the rest is drawn as it is, as on the white page most
    // pictures lie on (or, for XOR, on the black its mask left). A mask
    // and its picture drawn one after the other so show the picture alone.
    static QImage sourceAsDrawn(const QImage &source, quint32 rasterOperation);

    // `picture`: the played picture's size in pixels; `deviceToImage`: from
    // device units to them; `pixelsPerMm`: the device's resolution, for the
    // metric mapping modes.
    GdiCanvas(QPainter &painter, QSize picture, const QTransform &deviceToImage,
              QPointF pixelsPerMm);
    // Takes back the saves the metafile left, with the painter's states.
    ~GdiCanvas();
    GdiCanvas(const GdiCanvas &) = delete;
    GdiCanvas &operator=(const GdiCanvas &) = delete;

    // Colours, alignment and fill rule are set here directly; after the
    // mapping (mode, window, viewport, world) is changed, mappingChanged().
    State &state() { return m_state; }
    const State &state() const { return m_state; }
    void mappingChanged();

    // A record read, and a bitmap of `pixels` about to be decoded: false
    // once the budget has run out.
    bool takeRecord() { return m_budget.takeRecord(); }
    bool takePixels(qint64 pixels) { return m_budget.takePixels(pixels); }
    // Whether the budget ran out and the picture was left unfinished.
    bool cutShort() const { return m_budget.spent(); }

    void save();
    // Back to the state saved `count` saves ago.
    void restore(int count);

    // Enhanced metafiles number their objects; Windows metafiles put a new
    // one in the lowest free place.
    void setObject(quint32 index, Object object);
    void addObject(Object object);
    // An index with the high bit set names a stock object.
    void selectObject(quint32 index);
    void deleteObject(quint32 index);

    void moveTo(const QPointF &point);
    void lineTo(const QPointF &point);
    void polyline(const QPolygonF &points, bool closed);
    void polyPolygon(const std::vector<QPolygonF> &polygons, bool closed);
    void polylineTo(const QPolygonF &points);
    // Curves of three points each; from the current position, or from the
    // first point given.
    void bezier(const QPolygonF &points, bool fromPosition);
    // Arc (0), chord (1) or pie (2) of the ellipse in `box`, counter-
    // clockwise from where the line to `start` leaves it to where the line
    // to `end` does.
    void arc(const QRectF &box, const QPointF &start, const QPointF &end, int kind);
    // Closed figures in a box, filled with the brush and outlined with the
    // pen; `corner`: the width and height of the ellipse each corner is a
    // quarter of.
    void rectangle(const QRectF &box);
    void ellipse(const QRectF &box);
    void roundRectangle(const QRectF &box, const QSizeF &corner);

    void beginPath();
    void endPath();
    void abortPath();
    void closeFigure();
    void drawPath(bool fill, bool stroke);
    void clipToPath(bool replace);

    void fillRect(const QRectF &rect, const QBrush &brush);
    // A raster operation without a source bitmap: the brush, black or
    // white over the rectangle.
    void paintRectangle(const QRectF &rect, quint32 rasterOperation);
    void setPixel(const QPointF &point, const QColor &colour);
    // `advances`: each character's advance in logical units, when the
    // metafile gives them; `opaqueRect`: a rectangle to fill first with
    // the background colour.
    void text(QPointF reference, QString text, const std::vector<double> &advances,
              const std::optional<QRectF> &opaqueRect);
    void image(const QRectF &target, const QImage &image, const QRectF &source);

    // What players that keep their own drawing state (pens, brushes and
    // transforms of their own) draw with: in the coordinates `toDevice`
    // maps to the device's, set until mappingChanged() or the next call.
    void setLogicalToDevice(const QTransform &toDevice);
    void fillPath(const QPainterPath &path, const QBrush &brush);
    void strokePath(const QPainterPath &path, const QPen &pen);
    // `picture`'s `source` onto the parallelogram whose corners are
    // `corners` (top left, top right, bottom left).
    void imageOnto(const QPolygonF &corners, const QImage &picture, const QRectF &source);
    // Letters of `font`, `em` logical units large: from `baseline`, or laid
    // out in `box` by Qt's alignment and wrapping `flags`.
    void letters(const QPointF &baseline, const QString &text, QFont font, double em,
                 const QColor &colour);
    void letters(const QRectF &box, int flags, const QString &text, QFont font, double em,
                 const QColor &colour);
    // Combines the clip with `outline`: replaced, intersected, joined or
    // cut away.
    enum class ClipCombine { Replace, Intersect, Unite, Exclude };
    void combineClip(const QPainterPath &outline, ClipCombine combine);
    // How many saves are kept, and back to `depth` of them.
    std::size_t savedDepth() const { return m_saved.size(); }
    void restoreTo(std::size_t depth);

    void intersectClip(const QRectF &rect);
    void excludeClip(const QRectF &rect);
    // A region in device units.
    void clipToDeviceRegion(const QPainterPath &region, bool replace);
    void fillDeviceRegion(const QPainterPath &region, const QBrush &brush);
    void resetClip();

private:
    QTransform pageToDevice() const;
    // The painter's transform, from its coordinates to the picture's pixels.
    QTransform toImage() const;
    // `toImage` then onto the painter's device.
    void setTransformToImage(const QTransform &toImage);
    // `pen` as wide as its cosmetic width in pixels of the picture.
    QPen onDevice(QPen pen) const;
    // The painter's clip `outline`, within the one the canvas started with
    // (resetClip() goes back to that one alone).
    void replaceClip(const QPainterPath &outline);
    // Draws a figure, or adds it to the path being built.
    void shape(const QPainterPath &path, bool fill);
    void fillAndStroke(const QPainterPath &path, bool fill, bool stroke);
    void clip(const QPainterPath &outline, bool replace);
    void selectStockObject(quint32 stock);
    QPainterPath &pathToExtend();
    void lettersScaled(const QString &text, QFont &font, double em, const QColor &colour,
                       const std::function<void(double scale)> &draw);

    QPainter &m_painter;
    PlayBudget m_budget;
    QTransform m_imageToPainter, m_painterToImage;
    std::optional<QPainterPath> m_outerClip; // in the picture's pixels
    QTransform m_deviceToImage;
    QPointF m_pixelsPerMm;
    State m_state;
    std::vector<State> m_saved;
    std::vector<Object> m_objects;
    std::optional<QPainterPath> m_path; // built between BeginPath and EndPath
    bool m_buildingPath = false;
};

} // namespace calvenne::render
