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

void ProgressBar::UserControl_Resize()
{
    DrawBar();
}

void ProgressBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void ProgressBar::paintEvent(QPaintEvent *event)
{
    // Only shows the last drawing; all drawing happens in DrawBar.
    QPainter painter(this);
    painter.drawImage(event->rect(), backBuffer_, event->rect());
}

void ProgressBar::applyWindowShape(int right, int bottom, int cornerEllipse)
{
    if (right == shapeRight_ && bottom == shapeBottom_ && cornerEllipse == shapeEllipse_)
        return;
    shapeRight_ = right;
    shapeBottom_ = bottom;
    shapeEllipse_ = cornerEllipse;
    const QRegion shape = WindowShape::roundedRect(right, bottom, cornerEllipse);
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
    state.value = props_.Value;
    state.max = props_.Max;
    state.roundedValue = props_.RoundedValue;
    state.enabled = props_.Enabled;
    state.orientation = props_.Orientations;
    state.textStyle = props_.TextStyle;
    state.textAlignment = props_.TextAlignment;
    state.textEffect = props_.TextEffect;
    state.text = props_.Text;
    state.textForeColor = props_.TextForeColor;
    state.textEffectColor = props_.TextEffectColor;
    state.font = font();
    state.background = palette().color(QPalette::Button).rgb();

    // The palette outlives the drawing: a theme outside 1..10 keeps whatever
    // the last drawing left in the slots.
    palette_.LoadThemePalette(props_.Theme, props_.PBSCustomeColor1, props_.PBSCustomeColor2);
    if (!props_.Enabled)
        palette_.greyOut();
    state.palette = palette_;

    if (backBuffer_.size() != size()) {
        backBuffer_ = QImage(size(), QImage::Format_RGB32);
        // Text is measured and drawn at the widget's resolution, not the
        // image's default one.
        backBuffer_.setDotsPerMeterX(static_cast<int>(std::lround(logicalDpiX() / 0.0254)));
        backBuffer_.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() / 0.0254)));
    }

    const QFontMetricsF metrics(state.font, backBuffer_.isNull() ? nullptr : &backBuffer_);
    const BarGeometry geometry = BarGeometry::compute(state, metrics);
    applyWindowShape(geometry.shapeRight, geometry.shapeBottom, geometry.cornerEllipse);
    BarRenderer::paint(backBuffer_, state, geometry);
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
