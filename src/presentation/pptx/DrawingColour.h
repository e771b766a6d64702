#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

namespace calvenne::drawingml {
class PartXmlReader;
}

namespace calvenne::pptx {

// A colour with alpha, each channel 0..1 (red, green and blue as sRGB).
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;

    static Rgba fromRgb(quint32 rgb)
    {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1};
    }
    quint32 rgb() const; // 0xRRGGBB
};

// A change a DrawingML colour element applies to its colour, in the order
// the file lists them; `value` is a fraction (1 is 100%) or, for hues,
// degrees.
struct ColourModifier {
    enum class Kind {
        Tint,
        Shade,
        Complement,
        Inverse,
        Grey,
        Alpha,
        AlphaOffset,
        AlphaScale,
        Hue,
        HueOffset,
        HueScale,
        Saturation,
        SaturationOffset,
        SaturationScale,
        Luminance,
        LuminanceOffset,
        LuminanceScale,
        Red,
        RedOffset,
        RedScale,
        Green,
        GreenOffset,
        GreenScale,
        Blue,
        BlueOffset,
        BlueScale
    };
    Kind kind;
    double value = 0;
};

// A colour as a DrawingML element gives it: either a value known on its
// own (srgbClr, sysClr, prstClr, scrgbClr, hslClr) or a scheme colour
// name that waits for a theme and colour map; then its modifiers.
struct DrawingColour {
    std::optional<Rgba> value;
    int scheme = -1; // schemeColourOf numbering
    std::vector<ColourModifier> modifiers;
};

class DrawingColourParser {
public:
    // The reader stands on an element; when it is a colour element it is
    // consumed and its colour returned, else the reader has not moved.
    static std::optional<DrawingColour> readIfColour(drawingml::PartXmlReader &reader);
    // Consumes the current element (a:solidFill, a:buClr, a:gs, a:fgClr,
    // a:fontRef ...) and gives the first colour among its children.
    static std::optional<DrawingColour> readChildColour(drawingml::PartXmlReader &reader);
};

// The colour with the modifiers applied, alpha included.
Rgba applyModifiers(Rgba colour, const std::vector<ColourModifier> &modifiers);

} // namespace calvenne::pptx
