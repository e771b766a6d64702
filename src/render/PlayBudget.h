#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <vector>

class QPen;

namespace calvenne::render {

// What playing one metafile may cost. Records are cheap to read but can be
// dear to draw: a self-crossing polygon across the picture, a pen wider
// than the picture, a clip full of holes, a bitmap of a few bytes that
// decodes to millions of pixels. Each record and each drawing operation is
// charged what it makes Qt do, in units of about a nanosecond of a 2 GHz
// machine's time, and the metafile is played until the budget is spent: what
// comes after is left out, so that any picture plays in a few seconds at
// most. Metafiles that presentations hold cost a small part of it.
//
// Charges depend on the drawing alone (never on the clock), so a picture
// comes out the same on any machine.
class PlayBudget {
public:
    static constexpr qint64 kUnits = 4'000'000'000;

    // `picture`: the pixels drawn onto; clip and transform are the painter's.
    explicit PlayBudget(QSize picture, qint64 units = kUnits);

    // Each take... charges what it names and says whether the budget had
    // it; once it has not, nothing more is drawn. Shapes are in the
    // painter's coordinates, mapped to the device's by `toDevice`.
    // `clipPieces`: how many pieces a row of the clip may be cut into
    // (ClipPieces), which each operation is matched against row by row.

    // A record read.
    bool takeRecord();
    // Filling `outline`.
    bool takeFill(const QPainterPath &outline, const QTransform &toDevice, int clipPieces);
    // Stroking `path` with `pen`.
    bool takeStroke(const QPainterPath &path, const QPen &pen, const QTransform &toDevice,
                    int clipPieces);
    // Blending a colour over `area` (a rectangle filled); a picture.
    bool takeArea(const QRectF &area, const QTransform &toDevice, int clipPieces);
    bool takeImage(const QRectF &area, const QTransform &toDevice, int clipPieces);
    // `count` letters `pixels` high, each drawn on its own.
    bool takeLetters(qsizetype count, double pixels, int clipPieces);
    // A bitmap of `pixels` decoded.
    bool takePixels(qint64 pixels);
    // Clipping to `outline`: it is filled into the clip, over every piece
    // the clip holds.
    bool takeClip(const QPainterPath &outline, const QTransform &toDevice, int clipPieces);

    // The pieces a row of the clip may be cut into: clipping to an outline
    // adds one for each pair of its edges, up to one a pixel.
    int clipPiecesWith(int clipPieces, const QPainterPath &outline) const;

    bool spent() const { return m_spent; }

private:
    bool take(qint64 units);
    bool takeBlend(const QRectF &area, const QTransform &toDevice, int clipPieces, double perPixel);
    // Rows of the device a rectangle in device coordinates covers.
    qint64 rowsOf(const QRectF &deviceBox) const;
    qint64 rasterCost(const QPainterPath &outline, const QTransform &toDevice, int clipPieces);

    QSize m_picture;
    qint64 m_left;
    bool m_spent = false;
    std::vector<double> m_rowCells; // scratch: cells started and ended by row
};

} // namespace calvenne::render
