#include "ProgressBar.h"

#include <QApplication>

ProgressBar::ProgressBar(QWidget *parent) : QWidget(parent)
{
    // The bar paints every pixel of its back buffer itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressBar::changed(const QString &name)
{
    emit propertyChanged(name);
    DrawBar();
}

void ProgressBar::setValue(int value)
{
    if (value > props_.Max)
        value = props_.Max;
    if (value < props_.Min)
        value = props_.Min;
    assign(props_.Value, value, "Value");
}

void ProgressBar::setMax(int max)
{
    if (max < 1)
        max = 1;
    if (max <= props_.Min)
        max = props_.Min + 1;
    props_.Max = max;
    // A full Value write, so the host hears "Value" before "Max".
    if (props_.Value > props_.Max)
        setValue(props_.Max);
    changed(QStringLiteral("Max"));
}

void ProgressBar::setMin(int min)
{
    if (min >= props_.Max)
        min = props_.Max - 1;
    if (min < 0)
        min = 0;
    props_.Min = min;
    if (props_.Value < props_.Min)
        setValue(props_.Min);
    changed(QStringLiteral("Min"));
}

void ProgressBar::setRoundedValue(int value)
{
    assign(props_.RoundedValue, value, "RoundedValue");
}

void ProgressBar::setBarEnabled(bool enabled)
{
    assign(props_.Enabled, enabled, "Enabled");
}

void ProgressBar::setTheme(int theme)
{
    assign(props_.Theme, theme, "Theme");
}

void ProgressBar::setTextStyle(int style)
{
    assign(props_.TextStyle, style, "TextStyle");
}

void ProgressBar::setOrientations(int orientation)
{
    assign(props_.Orientations, orientation, "Orientations");
}

void ProgressBar::setTextAlignment(int alignment)
{
    assign(props_.TextAlignment, alignment, "TextAlignment");
}

void ProgressBar::setText(const QString &text)
{
    assign(props_.Text, text, "Text");
}

void ProgressBar::setTextEffectColor(Colour colour)
{
    assign(props_.TextEffectColor, colour, "TextEffectColor");
}

void ProgressBar::setTextEffect(int effect)
{
    assign(props_.TextEffect, effect, "TextEffect");
}

void ProgressBar::setTextForeColor(Colour colour)
{
    assign(props_.TextForeColor, colour, "TextForeColor");
}

void ProgressBar::setTextFont(const CaptionFont &font)
{
    props_.TextFont = font;
    setFont(font.toQFont());
    changed(QStringLiteral("TextFont"));
}

void ProgressBar::setPBSCustomeColor1(Colour colour)
{
    assign(props_.PBSCustomeColor1, colour, "PBSCustomeColor1");
}

void ProgressBar::setPBSCustomeColor2(Colour colour)
{
    assign(props_.PBSCustomeColor2, colour, "PBSCustomeColor2");
}

QFont ProgressBar::ambientFont() const
{
    // Not the bar's own font: that becomes the caption font once TextFont is set.
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}
