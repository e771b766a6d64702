/*
 * Drawing side of the bar. DrawBar snapshots the properties into a BarPaintState, loads and
 * optionally greys the palette, and keeps a back buffer matching the widget size. It then computes
 * geometry from font metrics, updates the window mask only when the shape changed, renders,
 * schedules a repaint and emits barDrawn. paintEvent only copies the buffer, and resizes redraw
 * through UserControl_Resize. The two gradient methods forward unchanged to GradientPrimitives.
 */
#include "ProgressBar.h"

#include "BarGeometry.h"
#include "BarPaintState.h"
#include "BarRenderer.h"
#include "GradientPrimitives.h"
#include "WindowShape.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace calvenne::progressbar {

void ProgressBar::UserControl_Resize()
{
    DrawBar();
}

void ProgressBar::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first. By the time DrawBar runs, width() and height() already give the
    // new size.
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void ProgressBar::paintEvent(QPaintEvent *event)
{
    // Only shows the last drawing; all drawing happens in DrawBar.
    QPainter painter(this);
    // Source and target use the same rectangle because the buffer is kept the same size as the
    // widget.
    painter.drawImage(event->rect(), m_backBuffer, event->rect());
}

void ProgressBar::applyWindowShape(int right, int bottom, int cornerEllipse)
{
    // The cached values start at -1, so the first call always builds a mask.
    if (right == m_shapeRight && bottom == m_shapeBottom && cornerEllipse == m_shapeEllipse)
        return;
    m_shapeRight = right;
    m_shapeBottom = bottom;
    m_shapeEllipse = cornerEllipse;
    const QRegion shape = WindowShape::roundedRect(right, bottom, cornerEllipse);
    // roundedRect gives an empty region when right or bottom is not positive; that case clears the
    // mask instead of setting it.
    if (shape.isEmpty())
        clearMask();
    else
        setMask(shape);
}

void ProgressBar::DrawBar()
{
    BarPaintState state;
    state.width = static_cast<float>(width());
    state.height = static_cast<float>(height());
    state.value = m_props.Value;
    state.max = m_props.Max;
    state.roundedValue = m_props.RoundedValue;
    state.enabled = m_props.Enabled;
    state.orientation = m_props.Orientations;
    state.textStyle = m_props.TextStyle;
    state.textAlignment = m_props.TextAlignment;
    state.textEffect = m_props.TextEffect;
    state.text = m_props.Text;
    state.textForeColor = m_props.TextForeColor;
    state.textEffectColor = m_props.TextEffectColor;
    state.font = font();
    // The background comes from the widget's QPalette Button role, not from the theme slots.
    state.background = palette().color(QPalette::Button).rgb();

    // The palette outlives the drawing: a theme outside 1..10 keeps whatever
    // the last drawing left in the slots.
    m_palette.LoadThemePalette(m_props.Theme, m_props.PBSCustomeColor1, m_props.PBSCustomeColor2);
    // Greying runs after the load, so it applies to this drawing's freshly loaded colours.
    if (!m_props.Enabled)
        m_palette.greyOut();
    // Palette holds a std::array, so the state gets its own copy of the slots.
    state.palette = m_palette;

    // A new image is allocated only when the size changes; otherwise the same image is painted
    // over.
    if (m_backBuffer.size() != size()) {
        m_backBuffer = QImage(size(), QImage::Format_RGB32);
        // Text is measured and drawn at the widget's resolution, not the
        // image's default one.
        m_backBuffer.setDotsPerMeterX(static_cast<int>(std::lround(logicalDpiX() / 0.0254)));
        m_backBuffer.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() / 0.0254)));
    }

    // A zero-size widget gives a null image, which is not passed as the metrics' paint device.
    const QFontMetricsF metrics(state.font, m_backBuffer.isNull() ? nullptr : &m_backBuffer);
    const BarGeometry geometry = BarGeometry::compute(state, metrics);
    applyWindowShape(geometry.shapeRight, geometry.shapeBottom, geometry.cornerEllipse);
    BarRenderer::paint(m_backBuffer, state, geometry);
    // update() only schedules paintEvent, which then shows the new buffer.
    update();
    emit barDrawn();
}

void ProgressBar::GradientTwoColour(QImage &hDC, int Direction, Colour StartColor, Colour EndColor,
                                    int Left, int Top, int Width, int Height) const
{
    GradientPrimitives::GradientTwoColour(hDC, Direction, StartColor, EndColor, Left, Top, Width,
                                          Height);
}

void ProgressBar::DrawGradientFourColour(QImage &ObjectHDC, int Left, int Top, int Width,
                                         int Height, Colour TopLeftColour, Colour TopRightColour,
                                         Colour BottomLeftColour, Colour BottomRightColour) const
{
    GradientPrimitives::DrawGradientFourColour(ObjectHDC, Left, Top, Width, Height, TopLeftColour,
                                               TopRightColour, BottomLeftColour, BottomRightColour);
}

} // namespace calvenne::progressbar
