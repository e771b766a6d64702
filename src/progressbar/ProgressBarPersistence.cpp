/*
 * Saves and loads the bar's properties against a PropertyStore. Each property is paired with a
 * default, so only values that differ from it are stored. UserControl_InitProperties sets a new
 * design through the setters. UserControl_ReadProperties reads each key with its default, converts
 * it with PropertyConversion and passes it to the setter, skipping values that do not convert.
 * UserControl_WriteProperties stores each property with the same default. The read order matters
 * because the setters clamp Min and Value against the current range.
 */
#include "ProgressBar.h"

#include "ColourChannels.h"
#include "PropertyConversion.h"
#include "PropertyStore.h"

namespace calvenne::progressbar {

namespace {

using namespace PropertyConversion;

// The defaults a saved design is read and written against. Several differ
// from what a new instance starts with (TextStyle 3, TextEffect 5, white
// effect colour), so a new instance saves those explicitly.
constexpr int kDefaultValue = 50;
constexpr int kDefaultMax = 100;
constexpr int kDefaultMin = 0;
constexpr int kDefaultRoundedValue = 5;
constexpr bool kDefaultEnabled = true;
constexpr int kDefaultTheme = 1;
constexpr int kDefaultTextStyle = 1;
constexpr int kDefaultOrientations = 1;
constexpr int kDefaultTextAlignment = 5;
// Colours are saved through fromColour as signed integers, so these defaults are compared in that
// same form on write and read.
constexpr Colour kDefaultTextEffectColor = 0xC8C8C8;
constexpr int kDefaultTextEffect = 1;
constexpr Colour kDefaultTextForeColor = 0;
constexpr Colour kDefaultCustomColour = 0;

// Reads one key and hands it to the property's write when it converts;
// otherwise the property keeps what it had.
template <typename Convert, typename Write>
void load(const PropertyStore &store, const char *key, const QVariant &defaultValue,
          Convert convert, Write write)
{
    // A missing key yields the default, which still goes through the setter, so that property is
    // reset and redrawn. Only an invalid QVariant leaves the property untouched.
    const QVariant raw = store.readProperty(QString::fromLatin1(key), defaultValue);
    if (!raw.isValid())
        return;
    // A failed conversion gives nullopt, so the property keeps its current value.
    if (const auto converted = convert(raw))
        write(*converted);
}

} // namespace

void ProgressBar::UserControl_InitProperties()
{
    // Order matters on a fresh bar, where Min and Max are 0. setMax(100) first opens the range, so
    // setValue(50) stays 50; called before setMax, it would be clamped to 0.
    setMax(100);
    setMin(0);
    setValue(50);
    setRoundedValue(5);
    setBarEnabled(true);
    setTheme(1);
    setTextForeColor(0);
    // Fourteen setter calls follow, each with its own notification and its own drawing.
    setText(QStringLiteral("Ovrel ProgressBar"));
    setTextAlignment(5);
    setTextEffect(5);
    setTextEffectColor(0xFFFFFF);
    setTextStyle(3);
    setOrientations(1);
    // The same ambient-font CaptionFont is the default on read and write, so an unchanged font is
    // not saved.
    setTextFont(CaptionFont::fromQFont(ambientFont()));
}

void ProgressBar::UserControl_ReadProperties(const PropertyStore &store)
{
    // Max first, so that Min and Value are clamped against the loaded range.
    load(store, "Max", kDefaultMax, toInt32, [this](int v) { setMax(v); });
    // If the store holds Max 10 and Min 20, setMin clamps Min to 9.
    load(store, "Min", kDefaultMin, toInt32, [this](int v) { setMin(v); });
    // Value is read after both bounds, so it is clamped into the loaded range.
    load(store, "Value", kDefaultValue, toInt32, [this](int v) { setValue(v); });
    load(store, "RoundedValue", kDefaultRoundedValue, toInt32,
         [this](int v) { setRoundedValue(v); });
    load(store, "Enabled", kDefaultEnabled, toBool, [this](bool v) { setBarEnabled(v); });
    load(store, "Theme", kDefaultTheme, toInt32, [this](int v) { setTheme(v); });
    load(store, "TextStyle", kDefaultTextStyle, toInt32, [this](int v) { setTextStyle(v); });
    load(store, "Orientations", kDefaultOrientations, toInt32,
         [this](int v) { setOrientations(v); });
    // A Text saved empty is not in the design and comes back as the instance's name.
    load(store, "Text", displayName(), toText, [this](const QString &v) { setText(v); });
    load(store, "TextEffectColor", fromColour(kDefaultTextEffectColor), toColour,
         [this](Colour v) { setTextEffectColor(v); });
    load(store, "TextEffect", kDefaultTextEffect, toInt32, [this](int v) { setTextEffect(v); });
    load(store, "TextAlignment", kDefaultTextAlignment, toInt32,
         [this](int v) { setTextAlignment(v); });
    // The default is wrapped as a CaptionFont variant so toFont accepts it. A stored value of any
    // other type is rejected and the font is kept.
    load(store, "TextFont", QVariant::fromValue(CaptionFont::fromQFont(ambientFont())), toFont,
         [this](const CaptionFont &v) { setTextFont(v); });
    load(store, "TextForeColor", fromColour(kDefaultTextForeColor), toColour,
         [this](Colour v) { setTextForeColor(v); });
    load(store, "PBSCustomeColor2", fromColour(kDefaultCustomColour), toColour,
         [this](Colour v) { setPBSCustomeColor2(v); });
    load(store, "PBSCustomeColor1", fromColour(kDefaultCustomColour), toColour,
         [this](Colour v) { setPBSCustomeColor1(v); });
}

void ProgressBar::UserControl_WriteProperties(PropertyStore &store) const
{
    const BarProperties &p = m_props;
    // Each value is compared with its default, so only differing values are saved. A Text equal to
    // the empty QString is therefore not saved, which is why the read side falls back to
    // displayName.
    store.writeProperty(QStringLiteral("Orientations"), p.Orientations, kDefaultOrientations);
    store.writeProperty(QStringLiteral("Max"), p.Max, kDefaultMax);
    store.writeProperty(QStringLiteral("Min"), p.Min, kDefaultMin);
    store.writeProperty(QStringLiteral("Value"), p.Value, kDefaultValue);
    store.writeProperty(QStringLiteral("RoundedValue"), p.RoundedValue, kDefaultRoundedValue);
    store.writeProperty(QStringLiteral("Enabled"), p.Enabled, kDefaultEnabled);
    store.writeProperty(QStringLiteral("Theme"), p.Theme, kDefaultTheme);
    store.writeProperty(QStringLiteral("TextStyle"), p.TextStyle, kDefaultTextStyle);
    // The default font is taken from the ambient font at write time. If the parent's font has
    // changed since the design was made, a font that matched the old ambient font is now stored.
    store.writeProperty(QStringLiteral("TextFont"), QVariant::fromValue(p.TextFont),
                        QVariant::fromValue(CaptionFont::fromQFont(ambientFont())));
    store.writeProperty(QStringLiteral("TextForeColor"), fromColour(p.TextForeColor),
                        fromColour(kDefaultTextForeColor));
    store.writeProperty(QStringLiteral("TextAlignment"), p.TextAlignment, kDefaultTextAlignment);
    store.writeProperty(QStringLiteral("Text"), p.Text, QString());
    store.writeProperty(QStringLiteral("TextEffectColor"), fromColour(p.TextEffectColor),
                        fromColour(kDefaultTextEffectColor));
    store.writeProperty(QStringLiteral("TextEffect"), p.TextEffect, kDefaultTextEffect);
    store.writeProperty(QStringLiteral("PBSCustomeColor2"), fromColour(p.PBSCustomeColor2),
                        fromColour(kDefaultCustomColour));
    store.writeProperty(QStringLiteral("PBSCustomeColor1"), fromColour(p.PBSCustomeColor1),
                        fromColour(kDefaultCustomColour));
}

} // namespace calvenne::progressbar
