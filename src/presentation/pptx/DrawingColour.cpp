/*
 * Parses DrawingML colour elements into a DrawingColour, which is a fixed RGBA value or a scheme
 * slot plus a list of modifier children, and applies such modifiers to a colour. readIfColour
 * recognises six colour element kinds and finishes by reading the modifiers, which consumes the
 * element. readChildColour scans a parent for its first colour. applyModifiers runs the modifiers
 * in file order: hue, saturation and luminance changes go through HSL, tints and shades go through
 * linear light, and every channel is clamped after each step.
 */
#include "DrawingColour.h"

#include "DrawingUnits.h"
#include "PartXmlReader.h"
#include "ThemeColours.h"

#include <cmath>

namespace calvenne::pptx {

namespace {

// Colour elements give no more modifiers than this in any file a program
// writes; the rest are left out so that a crafted element stays small.
constexpr std::size_t kMaxModifiers = 16;

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// Applies the sRGB transfer curve, taking an sRGB channel in 0..1 to linear light; 0.5 becomes
// about 0.214.
double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Clamping first keeps pow off negative values. This is the inverse of toLinear, so 0.214 returns
// to about 0.5.
double fromLinear(double c)
{
    c = clamp01(c);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

std::optional<Rgba> hexColour(QStringView hex)
{
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    // Exactly six hex digits are needed. Any other length, or a non-hex character, leaves the
    // colour unset, and readIfColour then turns it into black.
    if (!ok || hex.size() != 6)
        return std::nullopt;
    return Rgba::fromRgb(value);
}

struct Hsl {
    double h = 0; // degrees
    // s and l are fractions from 0 to 1.
    double s = 0, l = 0;
};

// Example: (1, 0.5, 0) has high 1 and low 0, so l is 0.5 and s is 1 / (1 + 0) = 1. Red is highest,
// so h is (0.5 - 0) / 1 = 0.5, times 60 = 30 degrees.
Hsl toHsl(double r, double g, double b)
{
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    Hsl hsl;
    hsl.l = (high + low) / 2;
    const double range = high - low;
    // A grey has no hue or saturation, and both stay at zero.
    if (range <= 0)
        return hsl;
    hsl.s = hsl.l > 0.5 ? range / (2 - high - low) : range / (high + low);
    // Adding 6 when green is below blue keeps the red sector's hue from going negative.
    if (high == r)
        hsl.h = (g - b) / range + (g < b ? 6 : 0);
    else if (high == g)
        hsl.h = (b - r) / range + 2;
    else
        hsl.h = (r - g) / range + 4;
    hsl.h *= 60;
    return hsl;
}

// Hue is wrapped into 0..360 and s and l are clamped, so modifiers may push them out of range
// freely.
Rgba fromHsl(const Hsl &hsl, double alpha)
{
    const double s = clamp01(hsl.s), l = clamp01(hsl.l);
    double h = std::fmod(hsl.h, 360.0);
    if (h < 0)
        h += 360.0;
    if (s <= 0)
        return {l, l, l, alpha};
    // q and p are each channel's top and bottom levels; each channel traces a trapezoid over one
    // turn of hue.
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const auto channel = [&](double t) {
        t = t - std::floor(t);
        if (t < 1.0 / 6)
            return p + (q - p) * 6 * t;
        if (t < 0.5)
            return q;
        if (t < 2.0 / 3)
            return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    const double turn = h / 360.0;
    // Red is read a third of a turn ahead and blue a third behind. Example: 30 degrees, s 1, l 0.5
    // gives q 1 and p 0. Red's t is 5/12, so 1; green's t is 1/12, so 6 / 12 = 0.5; blue's -1/4
    // wraps to 3/4, so 0. The result is back at (1, 0.5, 0).
    return {channel(turn + 1.0 / 3), channel(turn), channel(turn - 1.0 / 3), alpha};
}

// prstClr names follow the web's colour names, with "dk", "lt" and "med"
// for "dark", "light" and "medium".
std::optional<Rgba> presetColour(const QString &name)
{
    struct Named {
        QStringView name;
        quint32 rgb;
    };
    // The web's colour names, sorted.
    // clang-format off
    static const Named table[] = {
        {u"aliceblue", 0xF0F8FF}, {u"antiquewhite", 0xFAEBD7}, {u"aqua", 0x00FFFF},
        {u"aquamarine", 0x7FFFD4}, {u"azure", 0xF0FFFF}, {u"beige", 0xF5F5DC},
        {u"bisque", 0xFFE4C4}, {u"black", 0x000000}, {u"blanchedalmond", 0xFFEBCD},
        {u"blue", 0x0000FF}, {u"blueviolet", 0x8A2BE2}, {u"brown", 0xA52A2A},
        {u"burlywood", 0xDEB887}, {u"cadetblue", 0x5F9EA0}, {u"chartreuse", 0x7FFF00},
        {u"chocolate", 0xD2691E}, {u"coral", 0xFF7F50}, {u"cornflowerblue", 0x6495ED},
        {u"cornsilk", 0xFFF8DC}, {u"crimson", 0xDC143C}, {u"cyan", 0x00FFFF},
        {u"darkblue", 0x00008B}, {u"darkcyan", 0x008B8B}, {u"darkgoldenrod", 0xB8860B},
        {u"darkgray", 0xA9A9A9}, {u"darkgreen", 0x006400}, {u"darkgrey", 0xA9A9A9},
        {u"darkkhaki", 0xBDB76B}, {u"darkmagenta", 0x8B008B}, {u"darkolivegreen", 0x556B2F},
        {u"darkorange", 0xFF8C00}, {u"darkorchid", 0x9932CC}, {u"darkred", 0x8B0000},
        {u"darksalmon", 0xE9967A}, {u"darkseagreen", 0x8FBC8F}, {u"darkslateblue", 0x483D8B},
        {u"darkslategray", 0x2F4F4F}, {u"darkslategrey", 0x2F4F4F}, {u"darkturquoise", 0x00CED1},
        {u"darkviolet", 0x9400D3}, {u"deeppink", 0xFF1493}, {u"deepskyblue", 0x00BFFF},
        {u"dimgray", 0x696969}, {u"dimgrey", 0x696969}, {u"dodgerblue", 0x1E90FF},
        {u"firebrick", 0xB22222}, {u"floralwhite", 0xFFFAF0}, {u"forestgreen", 0x228B22},
        {u"fuchsia", 0xFF00FF}, {u"gainsboro", 0xDCDCDC}, {u"ghostwhite", 0xF8F8FF},
        {u"gold", 0xFFD700}, {u"goldenrod", 0xDAA520}, {u"gray", 0x808080}, {u"green", 0x008000},
        {u"greenyellow", 0xADFF2F}, {u"grey", 0x808080}, {u"honeydew", 0xF0FFF0},
        {u"hotpink", 0xFF69B4}, {u"indianred", 0xCD5C5C}, {u"indigo", 0x4B0082},
        {u"ivory", 0xFFFFF0}, {u"khaki", 0xF0E68C}, {u"lavender", 0xE6E6FA},
        {u"lavenderblush", 0xFFF0F5}, {u"lawngreen", 0x7CFC00}, {u"lemonchiffon", 0xFFFACD},
        {u"lightblue", 0xADD8E6}, {u"lightcoral", 0xF08080}, {u"lightcyan", 0xE0FFFF},
        {u"lightgoldenrodyellow", 0xFAFAD2}, {u"lightgray", 0xD3D3D3}, {u"lightgreen", 0x90EE90},
        {u"lightgrey", 0xD3D3D3}, {u"lightpink", 0xFFB6C1}, {u"lightsalmon", 0xFFA07A},
        {u"lightseagreen", 0x20B2AA}, {u"lightskyblue", 0x87CEFA}, {u"lightslategray", 0x778899},
        {u"lightslategrey", 0x778899}, {u"lightsteelblue", 0xB0C4DE}, {u"lightyellow", 0xFFFFE0},
        {u"lime", 0x00FF00}, {u"limegreen", 0x32CD32}, {u"linen", 0xFAF0E6},
        {u"magenta", 0xFF00FF}, {u"maroon", 0x800000}, {u"mediumaquamarine", 0x66CDAA},
        {u"mediumblue", 0x0000CD}, {u"mediumorchid", 0xBA55D3}, {u"mediumpurple", 0x9370DB},
        {u"mediumseagreen", 0x3CB371}, {u"mediumslateblue", 0x7B68EE},
        {u"mediumspringgreen", 0x00FA9A}, {u"mediumturquoise", 0x48D1CC},
        {u"mediumvioletred", 0xC71585}, {u"midnightblue", 0x191970}, {u"mintcream", 0xF5FFFA},
        {u"mistyrose", 0xFFE4E1}, {u"moccasin", 0xFFE4B5}, {u"navajowhite", 0xFFDEAD},
        {u"navy", 0x000080}, {u"oldlace", 0xFDF5E6}, {u"olive", 0x808000},
        {u"olivedrab", 0x6B8E23}, {u"orange", 0xFFA500}, {u"orangered", 0xFF4500},
        {u"orchid", 0xDA70D6}, {u"palegoldenrod", 0xEEE8AA}, {u"palegreen", 0x98FB98},
        {u"paleturquoise", 0xAFEEEE}, {u"palevioletred", 0xDB7093}, {u"papayawhip", 0xFFEFD5},
        {u"peachpuff", 0xFFDAB9}, {u"peru", 0xCD853F}, {u"pink", 0xFFC0CB}, {u"plum", 0xDDA0DD},
        {u"powderblue", 0xB0E0E6}, {u"purple", 0x800080}, {u"rebeccapurple", 0x663399},
        {u"red", 0xFF0000}, {u"rosybrown", 0xBC8F8F}, {u"royalblue", 0x4169E1},
        {u"saddlebrown", 0x8B4513}, {u"salmon", 0xFA8072}, {u"sandybrown", 0xF4A460},
        {u"seagreen", 0x2E8B57}, {u"seashell", 0xFFF5EE}, {u"sienna", 0xA0522D},
        {u"silver", 0xC0C0C0}, {u"skyblue", 0x87CEEB}, {u"slateblue", 0x6A5ACD},
        {u"slategray", 0x708090}, {u"slategrey", 0x708090}, {u"snow", 0xFFFAFA},
        {u"springgreen", 0x00FF7F}, {u"steelblue", 0x4682B4}, {u"tan", 0xD2B48C},
        {u"teal", 0x008080}, {u"thistle", 0xD8BFD8}, {u"tomato", 0xFF6347},
        {u"turquoise", 0x40E0D0}, {u"violet", 0xEE82EE}, {u"wheat", 0xF5DEB3},
        {u"white", 0xFFFFFF}, {u"whitesmoke", 0xF5F5F5}, {u"yellow", 0xFFFF00},
        {u"yellowgreen", 0x9ACD32},
    };
    // clang-format on
    QString web = name;
    // Prefixes are expanded before lowercasing, so they match only in their lower-case form;
    // dkBlue becomes darkBlue and then darkblue.
    if (web.startsWith(u"dk"))
        web = QStringLiteral("dark") + web.mid(2);
    else if (web.startsWith(u"lt"))
        web = QStringLiteral("light") + web.mid(2);
    else if (web.startsWith(u"med"))
        web = QStringLiteral("medium") + web.mid(3);
    web = web.toLower();
    // This is a binary search, so the table must stay in ascending order under QStringView's
    // comparison; an entry out of place can hide its neighbours.
    const auto found = std::lower_bound(
        std::begin(table), std::end(table), web,
        [](const Named &entry, const QString &key) { return entry.name < QStringView(key); });
    // An unknown name gives no value, which readIfColour turns into black.
    if (found == std::end(table) || found->name != web)
        return std::nullopt;
    return Rgba::fromRgb(found->rgb);
}

std::optional<ColourModifier::Kind> modifierOf(QStringView name)
{
    using Kind = ColourModifier::Kind;
    struct Named {
        QStringView name;
        Kind kind;
    };
    // clang-format off
    static const Named table[] = {
        {u"tint", Kind::Tint}, {u"shade", Kind::Shade}, {u"comp", Kind::Complement},
        {u"inv", Kind::Inverse}, {u"gray", Kind::Grey}, {u"alpha", Kind::Alpha},
        {u"alphaOff", Kind::AlphaOffset}, {u"alphaMod", Kind::AlphaScale}, {u"hue", Kind::Hue},
        {u"hueOff", Kind::HueOffset}, {u"hueMod", Kind::HueScale}, {u"sat", Kind::Saturation},
        {u"satOff", Kind::SaturationOffset}, {u"satMod", Kind::SaturationScale},
        {u"lum", Kind::Luminance}, {u"lumOff", Kind::LuminanceOffset},
        {u"lumMod", Kind::LuminanceScale}, {u"red", Kind::Red}, {u"redOff", Kind::RedOffset},
        {u"redMod", Kind::RedScale}, {u"green", Kind::Green}, {u"greenOff", Kind::GreenOffset},
        {u"greenMod", Kind::GreenScale}, {u"blue", Kind::Blue}, {u"blueOff", Kind::BlueOffset},
        {u"blueMod", Kind::BlueScale}};
    // Names are matched exactly and case-sensitively, as element names are in the XML.
    for (const Named &named : table) {
        if (named.name == name)
            return named.kind;
    }
    return std::nullopt;
}

bool isAngle(ColourModifier::Kind kind)
{
    // Hue modifiers carry angles; all others carry fractions.
    return kind == ColourModifier::Kind::Hue || kind == ColourModifier::Kind::HueOffset;
}

void readModifiers(drawingml::PartXmlReader &reader, DrawingColour &colour)
{
    while (reader.readNextChild()) {
        // Only DrawingML children with a known modifier name count; foreign or unknown children
        // are dropped.
        const auto kind = reader.isDrawingMl(reader.name()) ? modifierOf(reader.name())
                                                            : std::nullopt;
        // Beyond kMaxModifiers, further modifiers are ignored but still consumed.
        if (kind && colour.modifiers.size() < kMaxModifiers) {
            const QString value = reader.attribute(u"val");
            colour.modifiers.push_back(
                {*kind, isAngle(*kind) ? degreesOf(value) : fractionOf(value)});
        }
        // Every child is skipped after reading, whether kept or not, so the loop leaves the colour
        // element consumed.
        reader.skipElement();
    }
}

} // namespace

std::optional<DrawingColour> DrawingColourParser::readIfColour(drawingml::PartXmlReader &reader)
{
    DrawingColour colour;
    // Each branch reads only attributes; the element itself is consumed by readModifiers at the
    // end.
    if (reader.isDrawingMl(u"srgbClr")) {
        colour.value = hexColour(reader.attribute(u"val"));
    } else if (reader.isDrawingMl(u"schemeClr")) {
        // An unknown scheme name falls back to kDirectSlotBase rather than leaving the colour
        // without a scheme.
        colour.scheme = schemeColourOf(reader.attribute(u"val")).value_or(kDirectSlotBase);
    } else if (reader.isDrawingMl(u"sysClr")) {
        // lastClr, the last resolved value, wins. Without it, window is white and any other system
        // colour is black.
        colour.value = hexColour(reader.attribute(u"lastClr"));
        if (!colour.value)
            colour.value = Rgba::fromRgb(reader.attribute(u"val") == u"window" ? 0xFFFFFF : 0);
    } else if (reader.isDrawingMl(u"prstClr")) {
        colour.value = presetColour(reader.attribute(u"val"));
    } else if (reader.isDrawingMl(u"scrgbClr")) {
        // scrgbClr channels are linear fractions, so each is converted to sRGB.
        colour.value = Rgba{fromLinear(fractionOf(reader.attribute(u"r"))),
                            fromLinear(fractionOf(reader.attribute(u"g"))),
                            fromLinear(fractionOf(reader.attribute(u"b"))), 1};
    } else if (reader.isDrawingMl(u"hslClr")) {
        // Negative hues become 0, and larger ones wrap below 360.
        const double hue = std::fmod(std::max(degreesOf(reader.attribute(u"hue")), 0.0), 360.0);
        colour.value = fromHsl({hue, fractionOf(reader.attribute(u"sat")),
                                fractionOf(reader.attribute(u"lum"))}, 1);
    } else {
        // Not a colour: nothing is consumed, so the caller must skip the element.
        return std::nullopt;
    }
    // A value that does not parse is black, as in the program that wrote it.
    if (colour.scheme < 0 && !colour.value)
        colour.value = Rgba{};
    readModifiers(reader, colour);
    return colour;
}

// The first colour child wins. Every other child, colour or not, is skipped, so the parent is
// consumed in full.
std::optional<DrawingColour> DrawingColourParser::readChildColour(drawingml::PartXmlReader &reader)
{
    std::optional<DrawingColour> found;
    while (reader.readNextChild()) {
        if (found) {
            reader.skipElement();
            continue;
        }
        found = readIfColour(reader);
        if (!found)
            reader.skipElement();
    }
    return found;
}

quint32 Rgba::rgb() const
{
    // Each channel is clamped, rounded to 0..255 and packed as 0xRRGGBB; 0.5 gives lround(127.5) =
    // 128, which is 0x80. Alpha is not packed.
    const auto byte = [](double c) { return quint32(std::lround(clamp01(c) * 255.0)); };
    return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

Rgba applyModifiers(Rgba colour, const std::vector<ColourModifier> &modifiers)
{
    using Kind = ColourModifier::Kind;
    double r = colour.r, g = colour.g, b = colour.b, a = colour.a;
    // Converts to HSL, lets the modifier change it, and converts back, keeping alpha.
    const auto withHsl = [&](auto change) {
        Hsl hsl = toHsl(r, g, b);
        change(hsl.h, hsl.s, hsl.l);
        const Rgba changed = fromHsl(hsl, a);
        r = changed.r;
        g = changed.g;
        b = changed.b;
    };
    // clang-format on
    const auto inLinear = [&](auto change) {
        r = fromLinear(change(toLinear(r)));
        g = fromLinear(change(toLinear(g)));
        b = fromLinear(change(toLinear(b)));
    };
    for (const ColourModifier &modifier : modifiers) {
        const double v = modifier.value;
        // Example: a tint of 0.5 on a channel of 0.5 takes linear 0.214 to 0.214 * 0.5 + 0.5 =
        // 0.607. That is about 0.80 back in sRGB, lighter than the 0.75 a mix of sRGB values would
        // give.
        switch (modifier.kind) {
        // Tints and shades mix with white and black in linear light.
        case Kind::Tint: inLinear([v](double c) { return c * v + (1 - v); }); break;
        case Kind::Shade: inLinear([v](double c) { return c * v; }); break;
        case Kind::Complement: withHsl([](double &h, double &, double &) { h += 180; }); break;
        case Kind::Inverse:
            r = 1 - r;
            g = 1 - g;
            b = 1 - b;
            break;
        // Takes the weighted luminance of the channels as they stand, without converting to linear
        // light.
        case Kind::Grey: r = g = b = 0.2126 * r + 0.7152 * g + 0.0722 * b; break;
        case Kind::Alpha: a = v; break;
        case Kind::AlphaOffset: a += v; break;
        case Kind::AlphaScale: a *= v; break;
        case Kind::Hue: withHsl([v](double &h, double &, double &) { h = v; }); break;
        case Kind::HueOffset: withHsl([v](double &h, double &, double &) { h += v; }); break;
        // Scaled hues beyond 360 degrees are wrapped by fromHsl.
        case Kind::HueScale: withHsl([v](double &h, double &, double &) { h *= v; }); break;
        case Kind::Saturation: withHsl([v](double &, double &s, double &) { s = v; }); break;
        case Kind::SaturationOffset: withHsl([v](double &, double &s, double &) { s += v; }); break;
        case Kind::SaturationScale: withHsl([v](double &, double &s, double &) { s *= v; }); break;
        case Kind::Luminance: withHsl([v](double &, double &, double &l) { l = v; }); break;
        case Kind::LuminanceOffset: withHsl([v](double &, double &, double &l) { l += v; }); break;
        case Kind::LuminanceScale: withHsl([v](double &, double &, double &l) { l *= v; }); break;
        case Kind::Red: r = v; break;
        case Kind::RedOffset: r += v; break;
        case Kind::RedScale: r *= v; break;
        case Kind::Green: g = v; break;
        case Kind::GreenOffset: g += v; break;
        case Kind::GreenScale: g *= v; break;
        case Kind::Blue: b = v; break;
        case Kind::BlueOffset: b += v; break;
        case Kind::BlueScale: b *= v; break;
        }
        // Clamping after every modifier means an overshoot cannot carry into the next one:
        // alphaOff 0.5 on alpha 0.8 stops at 1, and a later alphaMod 0.5 then gives 0.5, not 0.65.
        r = clamp01(r);
        g = clamp01(g);
        b = clamp01(b);
        a = clamp01(a);
    }
    return {r, g, b, a};
}

} // namespace calvenne::pptx
