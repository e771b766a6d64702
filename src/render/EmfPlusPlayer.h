#pragma once

#include "EmfPlusObjects.h"

#include <QByteArrayView>
#include <QTransform>

#include <array>
#include <vector>

namespace calvenne::render {

class GdiCanvas;

// Plays the EMF+ records an enhanced metafile keeps in its comments onto
// the canvas the metafile's own records draw on, within the same budget:
// fills and outlines of rectangles, polygons, ellipses, pies, arcs, paths
// and regions with their brushes and pens, bitmaps, simple strings,
// through the world and page transforms, saved and restored, clipped as
// they say. Metafiles inside, curves through points and strings of glyph
// numbers are left out.
class EmfPlusPlayer {
public:
    explicit EmfPlusPlayer(GdiCanvas &canvas) : m_canvas(canvas) {}

    // Plays the records of one comment's data (after its identifier).
    void play(QByteArrayView records);
    // Whether the metafile's own records draw the picture: until a header
    // says they do not, and after one that says they do (EMF+ records are
    // then not drawn).
    bool dual() const { return m_dual; }
    // Whether the records since the last comment are the metafile's own
    // to draw (after a record that hands drawing back to them).
    bool handsBack() const { return m_handsBack; }

private:
    // What a save or a container keeps.
    struct Saved {
        quint32 index;
        std::size_t canvasDepth;
        QTransform world, base;
        quint32 pageUnit;
        double pageScale;
    };

    void record(quint16 type, quint16 flags, QByteArrayView data);
    void object(quint16 flags, QByteArrayView data);
    void applyTransform();
    static double unitToPixels(quint32 unit, double dpi);
    double unitToPixels(quint32 unit) const;
    QBrush brush(quint16 flags, quint32 value) const;
    const emfplus::Pen *pen(quint32 id) const;
    void fill(const QPainterPath &outline, const QBrush &brush);
    void stroke(const QPainterPath &outline, quint32 penId);
    void drawImage(quint16 flags, QByteArrayView data, bool points);
    QFont drawnFont(const emfplus::Font &font, double &em) const;
    void drawString(quint16 flags, QByteArrayView data);
    void drawDriverString(quint16 flags, QByteArrayView data);
    void save(quint32 index, const QTransform &containerMap);
    void restore(quint32 index);
    void clip(quint16 flags, const QPainterPath &outline);
    void transform(quint16 type, quint16 flags, QByteArrayView data);
    bool mayDecode(qint64 pixels);

    GdiCanvas &m_canvas;
    bool m_headerRead = false;
    bool m_dual = true;
    bool m_handsBack = false;
    double m_dpiX = 96, m_dpiY = 96;
    QTransform m_world, m_base;
    quint32 m_pageUnit = 2; // pixels
    double m_pageScale = 1;
    std::array<emfplus::Object, 64> m_objects;
    // An object whose definition spans records: its id and what has come.
    int m_pendingId = -1;
    quint32 m_pendingSize = 0;
    QByteArray m_pending;
    std::vector<Saved> m_saved;
};

} // namespace calvenne::render
