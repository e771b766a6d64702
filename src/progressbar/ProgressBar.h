#pragma once

#include "BarProperties.h"
#include "CaptionFont.h"
#include "Colour.h"
#include "Palette.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace calvenne::progressbar {

class PropertyStore;

// A self-drawn progress bar with themed two-half gradients, a rounded outline
// and window shape, and a caption with effects.
//
// Every property write applies its check, notifies propertyChanged with the
// property's name and redraws at once through DrawBar. DrawBar paints into a
// back buffer; paintEvent only copies that buffer, so any repaint the window
// system asks for shows the last drawing.
//
// A newly constructed bar has every property at zero or empty; the host then
// calls either UserControl_InitProperties (a new design) or
// UserControl_ReadProperties (a saved design).
class ProgressBar : public QWidget {
    Q_OBJECT
    // Descriptions a property browser shows.
    Q_CLASSINFO("Value", "Progressbar Value.")
    Q_CLASSINFO("Max", "Progressbar Max Value.")
    Q_CLASSINFO("Min", "Progressbar Min Value.")
    Q_CLASSINFO("RoundedValue", "Progressbar Rounded Corner Value.")
    Q_CLASSINFO("Enabled", "Progressbar Enabled/Disabled.")
    Q_CLASSINFO("Theme", "Progressbar Styles.")
    Q_CLASSINFO("TextStyle", "Progressbar Text Style.")
    Q_CLASSINFO("TextAlignment", "Progressbar Text Alignment.")
    Q_CLASSINFO("Text", "Progressbar Text.")
    Q_CLASSINFO("TextEffectColor", "Progressbar Text Effect Color.")
    Q_CLASSINFO("TextEffect", "Progressbar Text Effect.")
    Q_CLASSINFO("TextForeColor", "Progressbar Text Color.")
    Q_CLASSINFO("TextFont", "Progressbar Text Font.")
    Q_CLASSINFO("PBSCustomeColor1", "Progressbar Style Custome Color 1.")
    Q_CLASSINFO("PBSCustomeColor2", "Progressbar Style Custome Color 2.")

    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int RoundedValue READ RoundedValue WRITE setRoundedValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setBarEnabled)
    Q_PROPERTY(int Theme READ Theme WRITE setTheme)
    Q_PROPERTY(int TextStyle READ TextStyle WRITE setTextStyle)
    Q_PROPERTY(int Orientations READ Orientations WRITE setOrientations)
    Q_PROPERTY(int TextAlignment READ TextAlignment WRITE setTextAlignment)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(uint TextEffectColor READ TextEffectColor WRITE setTextEffectColor)
    Q_PROPERTY(int TextEffect READ TextEffect WRITE setTextEffect)
    Q_PROPERTY(uint TextForeColor READ TextForeColor WRITE setTextForeColor)
    Q_PROPERTY(CaptionFont TextFont READ TextFont WRITE setTextFont)
    Q_PROPERTY(uint PBSCustomeColor1 READ PBSCustomeColor1 WRITE setPBSCustomeColor1)
    Q_PROPERTY(uint PBSCustomeColor2 READ PBSCustomeColor2 WRITE setPBSCustomeColor2)

public:
    explicit ProgressBar(QWidget *parent = nullptr);

    const BarProperties &properties() const { return m_props; }

    int Value() const { return m_props.Value; }
    // Clamped into Min..Max.
    void setValue(int value);
    int Max() const { return m_props.Max; }
    // At least 1 and above Min; pulls Value down to the new Max.
    void setMax(int max);
    int Min() const { return m_props.Min; }
    // Below Max and not negative; pushes Value up to the new Min.
    void setMin(int min);
    int RoundedValue() const { return m_props.RoundedValue; }
    void setRoundedValue(int value);
    // False only greys the drawing; the widget itself stays enabled, which is
    // why this is not QWidget::setEnabled.
    bool Enabled() const { return m_props.Enabled; }
    void setBarEnabled(bool enabled);
    int Theme() const { return m_props.Theme; }
    void setTheme(int theme);
    int TextStyle() const { return m_props.TextStyle; }
    void setTextStyle(int style);
    int Orientations() const { return m_props.Orientations; }
    void setOrientations(int orientation);
    int TextAlignment() const { return m_props.TextAlignment; }
    void setTextAlignment(int alignment);
    QString Text() const { return m_props.Text; }
    void setText(const QString &text);
    Colour TextEffectColor() const { return m_props.TextEffectColor; }
    void setTextEffectColor(Colour colour);
    int TextEffect() const { return m_props.TextEffect; }
    void setTextEffect(int effect);
    Colour TextForeColor() const { return m_props.TextForeColor; }
    void setTextForeColor(Colour colour);
    CaptionFont TextFont() const { return m_props.TextFont; }
    // Also makes the font the one the caption is measured and drawn with.
    void setTextFont(const CaptionFont &font);
    Colour PBSCustomeColor1() const { return m_props.PBSCustomeColor1; }
    void setPBSCustomeColor1(Colour colour);
    Colour PBSCustomeColor2() const { return m_props.PBSCustomeColor2; }
    void setPBSCustomeColor2(Colour colour);

    // Lifecycle, called by the host.
    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropertyStore &store);
    void UserControl_WriteProperties(PropertyStore &store) const;
    void UserControl_Resize();

    // Redraws the whole control into the back buffer and updates the window shape.
    void DrawBar();

    // The public gradient methods; see GradientPrimitives.
    void GradientTwoColour(QImage &hDC, int Direction, Colour StartColor, Colour EndColor, int Left,
                           int Top, int Width, int Height) const;
    void DrawGradientFourColour(QImage &ObjectHDC, int Left, int Top, int Width, int Height,
                                Colour TopLeftColour, Colour TopRightColour,
                                Colour BottomLeftColour, Colour BottomRightColour) const;

    // The last drawing, as paintEvent shows it.
    const QImage &backBuffer() const { return m_backBuffer; }
    const Palette &themePalette() const { return m_palette; }

    // The host's font for this control: the parent widget's.
    QFont ambientFont() const;
    // The name the host gives this instance.
    QString displayName() const { return objectName(); }

signals:
    void propertyChanged(const QString &name);
    // After every drawing, so hosts and tests can follow the redraws.
    void barDrawn();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void changed(const QString &name);
    // Stores a (checked) value, notifies its name and redraws.
    template <typename T>
    void assign(T &field, const T &value, const char *name)
    {
        field = value;
        changed(QString::fromLatin1(name));
    }
    void applyWindowShape(int right, int bottom, int cornerEllipse);

    BarProperties m_props;
    Palette m_palette;
    QImage m_backBuffer;
    // The mask is rebuilt only when its rectangle or corners change: rebuilding
    // it gives the same region and would cost most of a drawing.
    int m_shapeRight = -1;
    int m_shapeBottom = -1;
    int m_shapeEllipse = -1;
};

} // namespace calvenne::progressbar
