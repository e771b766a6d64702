#include "ProgressBar.h"

#include "ColourChannels.h"
#include "PropertyConversion.h"
#include "PropertyStore.h"

namespace {

using namespace PropertyConversion;

// The defaults a saved design is read and written against. Several differ
// from what a new instance starts with (TextStyle 3, TextEffect 5, white
// effect colour), so a new instance saves those explicitly.
constexpr int DefaultValue = 50;
constexpr int DefaultMax = 100;
constexpr int DefaultMin = 0;
constexpr int DefaultRoundedValue = 5;
constexpr bool DefaultEnabled = true;
constexpr int DefaultTheme = 1;
constexpr int DefaultTextStyle = 1;
constexpr int DefaultOrientations = 1;
constexpr int DefaultTextAlignment = 5;
constexpr Colour DefaultTextEffectColor = 0xC8C8C8;
constexpr int DefaultTextEffect = 1;
constexpr Colour DefaultTextForeColor = 0;
constexpr Colour DefaultCustomColour = 0;

// Reads one key and hands it to the property's write when it converts;
// otherwise the property keeps what it had.
template <typename Convert, typename Write>
void load(const PropertyStore &store, const char *key, const QVariant &defaultValue,
          Convert convert, Write write)
{
    const QVariant raw = store.readProperty(QString::fromLatin1(key), defaultValue);
    if (!raw.isValid())
        return;
    if (const auto converted = convert(raw))
        write(*converted);
}

} // namespace

void ProgressBar::UserControl_InitProperties()
{
    setMax(100);
    setMin(0);
    setValue(50);
    setRoundedValue(5);
    setBarEnabled(true);
    setTheme(1);
    setTextForeColor(0);
    setText(QStringLiteral("Ovrel ProgressBar"));
    setTextAlignment(5);
    setTextEffect(5);
    setTextEffectColor(0xFFFFFF);
    setTextStyle(3);
    setOrientations(1);
    setTextFont(CaptionFont::fromQFont(ambientFont()));
}

void ProgressBar::UserControl_ReadProperties(const PropertyStore &store)
{
    // Max first, so that Min and Value are clamped against the loaded range.
    load(store, "Max", DefaultMax, toInt32, [this](int v) { setMax(v); });
    load(store, "Min", DefaultMin, toInt32, [this](int v) { setMin(v); });
    load(store, "Value", DefaultValue, toInt32, [this](int v) { setValue(v); });
    load(store, "RoundedValue", DefaultRoundedValue, toInt32,
         [this](int v) { setRoundedValue(v); });
    load(store, "Enabled", DefaultEnabled, toBool, [this](bool v) { setBarEnabled(v); });
    load(store, "Theme", DefaultTheme, toInt32, [this](int v) { setTheme(v); });
    load(store, "TextStyle", DefaultTextStyle, toInt32, [this](int v) { setTextStyle(v); });
    load(store, "Orientations", DefaultOrientations, toInt32,
         [this](int v) { setOrientations(v); });
    // A Text saved empty is not in the design and comes back as the instance's name.
    load(store, "Text", displayName(), toText, [this](const QString &v) { setText(v); });
    load(store, "TextEffectColor", fromColour(DefaultTextEffectColor), toColour,
         [this](Colour v) { setTextEffectColor(v); });
    load(store, "TextEffect", DefaultTextEffect, toInt32, [this](int v) { setTextEffect(v); });
    load(store, "TextAlignment", DefaultTextAlignment, toInt32,
         [this](int v) { setTextAlignment(v); });
    load(store, "TextFont", QVariant::fromValue(CaptionFont::fromQFont(ambientFont())), toFont,
         [this](const CaptionFont &v) { setTextFont(v); });
    load(store, "TextForeColor", fromColour(DefaultTextForeColor), toColour,
         [this](Colour v) { setTextForeColor(v); });
    load(store, "PBSCustomeColor2", fromColour(DefaultCustomColour), toColour,
         [this](Colour v) { setPBSCustomeColor2(v); });
    load(store, "PBSCustomeColor1", fromColour(DefaultCustomColour), toColour,
         [this](Colour v) { setPBSCustomeColor1(v); });
}

void ProgressBar::UserControl_WriteProperties(PropertyStore &store) const
{
    const BarProperties &p = props_;
    store.writeProperty(QStringLiteral("Orientations"), p.Orientations, DefaultOrientations);
    store.writeProperty(QStringLiteral("Max"), p.Max, DefaultMax);
    store.writeProperty(QStringLiteral("Min"), p.Min, DefaultMin);
    store.writeProperty(QStringLiteral("Value"), p.Value, DefaultValue);
    store.writeProperty(QStringLiteral("RoundedValue"), p.RoundedValue, DefaultRoundedValue);
    store.writeProperty(QStringLiteral("Enabled"), p.Enabled, DefaultEnabled);
    store.writeProperty(QStringLiteral("Theme"), p.Theme, DefaultTheme);
    store.writeProperty(QStringLiteral("TextStyle"), p.TextStyle, DefaultTextStyle);
    store.writeProperty(QStringLiteral("TextFont"), QVariant::fromValue(p.TextFont),
                        QVariant::fromValue(CaptionFont::fromQFont(ambientFont())));
    store.writeProperty(QStringLiteral("TextForeColor"), fromColour(p.TextForeColor),
                        fromColour(DefaultTextForeColor));
    store.writeProperty(QStringLiteral("TextAlignment"), p.TextAlignment, DefaultTextAlignment);
    store.writeProperty(QStringLiteral("Text"), p.Text, QString());
    store.writeProperty(QStringLiteral("TextEffectColor"), fromColour(p.TextEffectColor),
                        fromColour(DefaultTextEffectColor));
    store.writeProperty(QStringLiteral("TextEffect"), p.TextEffect, DefaultTextEffect);
    store.writeProperty(QStringLiteral("PBSCustomeColor2"), fromColour(p.PBSCustomeColor2),
                        fromColour(DefaultCustomColour));
    store.writeProperty(QStringLiteral("PBSCustomeColor1"), fromColour(p.PBSCustomeColor1),
                        fromColour(DefaultCustomColour));
}
