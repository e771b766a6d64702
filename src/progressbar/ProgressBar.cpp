/*
 * Implements the bar's property writes. Each setter clamps the value where it must, stores it in
 * m_props, emits propertyChanged with the property's name and redraws through changed(). Max and
 * Min keep Min below Max, with Min at least 0 and Max at least 1. Both re-clamp Value through
 * setValue, so the host hears "Value" before the range property. ambientFont supplies the default
 * caption font for new and saved designs.
 */
#include "ProgressBar.h"

#include <QApplication>

namespace calvenne::progressbar {

ProgressBar::ProgressBar(QWidget *parent) : QWidget(parent)
{
    // The bar paints every pixel of its back buffer itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressBar::changed(const QString &name)
{
    // propertyChanged is emitted before DrawBar runs, so a directly connected listener runs before
    // the new drawing exists.
    emit propertyChanged(name);
    DrawBar();
}

void ProgressBar::setValue(int value)
{
    // With Min 0 and Max 100, a value of 150 becomes 100 and -5 becomes 0.
    if (value > m_props.Max)
        value = m_props.Max;
    if (value < m_props.Min)
        value = m_props.Min;
    assign(m_props.Value, value, "Value");
}

void ProgressBar::setMax(int max)
{
    // With Min 10, a max of 5 passes the first check and is then raised to 11 by the second.
    if (max < 1)
        max = 1;
    if (max <= m_props.Min)
        max = m_props.Min + 1;
    m_props.Max = max;
    // A full Value write, so the host hears "Value" before "Max".
    if (m_props.Value > m_props.Max)
        setValue(m_props.Max);
    changed(QStringLiteral("Max"));
}

void ProgressBar::setMin(int min)
{
    // With Max 100, a min of 150 becomes 99. A negative min is then raised to 0.
    if (min >= m_props.Max)
        min = m_props.Max - 1;
    if (min < 0)
        min = 0;
    m_props.Min = min;
    if (m_props.Value < m_props.Min)
        setValue(m_props.Min);
    changed(QStringLiteral("Min"));
}

void ProgressBar::setRoundedValue(int value)
{
    assign(m_props.RoundedValue, value, "RoundedValue");
}

void ProgressBar::setBarEnabled(bool enabled)
{
    assign(m_props.Enabled, enabled, "Enabled");
}

void ProgressBar::setTheme(int theme)
{
    assign(m_props.Theme, theme, "Theme");
}

void ProgressBar::setTextStyle(int style)
{
    assign(m_props.TextStyle, style, "TextStyle");
}

void ProgressBar::setOrientations(int orientation)
{
    assign(m_props.Orientations, orientation, "Orientations");
}

void ProgressBar::setTextAlignment(int alignment)
{
    assign(m_props.TextAlignment, alignment, "TextAlignment");
}

void ProgressBar::setText(const QString &text)
{
    assign(m_props.Text, text, "Text");
}

void ProgressBar::setTextEffectColor(Colour colour)
{
    assign(m_props.TextEffectColor, colour, "TextEffectColor");
}

void ProgressBar::setTextEffect(int effect)
{
    assign(m_props.TextEffect, effect, "TextEffect");
}

void ProgressBar::setTextForeColor(Colour colour)
{
    assign(m_props.TextForeColor, colour, "TextForeColor");
}

void ProgressBar::setTextFont(const CaptionFont &font)
{
    // setFont is what DrawBar reads back through font(), so the stored CaptionFont and the widget
    // font change together. The property is notified and redrawn even when the font is unchanged.
    m_props.TextFont = font;
    setFont(font.toQFont());
    changed(QStringLiteral("TextFont"));
}

void ProgressBar::setPBSCustomeColor1(Colour colour)
{
    assign(m_props.PBSCustomeColor1, colour, "PBSCustomeColor1");
}

void ProgressBar::setPBSCustomeColor2(Colour colour)
{
    assign(m_props.PBSCustomeColor2, colour, "PBSCustomeColor2");
}

QFont ProgressBar::ambientFont() const
{
    // Not the bar's own font: that becomes the caption font once TextFont is set.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

} // namespace calvenne::progressbar
