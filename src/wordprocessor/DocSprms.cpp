#include "DocSprms.h"

#include "BorderStyles.h"
#include "LittleEndianBytes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace calvenne::wordprocessor {

namespace {

// Operation codes, named as in [MS-DOC].
enum Sprm : std::uint16_t {
    sprmCFBold = 0x0835,
    sprmCFSpec = 0x0855,
    sprmCIco = 0x2A42,
    sprmCHps = 0x4A43,
    sprmCRgFtc0 = 0x4A4F,
    sprmCRgFtc1 = 0x4A50,
    sprmCRgFtc2 = 0x4A51,
    sprmCCv = 0x6870,
    sprmPJc80 = 0x2403,
    sprmPJc = 0x2461,
    sprmPDyaLine = 0x6412,
    sprmPBrcTop80 = 0x6424,
    sprmPShd80 = 0x442D,
    sprmPShd = 0xC64D,
    sprmPBrcTop = 0xC64E,
    sprmSDyaHdrTop = 0xB017,
    sprmSDyaHdrBottom = 0xB018,
    sprmSXaPage = 0xB01F,
    sprmSYaPage = 0xB020,
    sprmSDxaLeft = 0xB021,
    sprmSDxaRight = 0xB022,
    sprmSDyaTop = 0x9023,
    sprmSDyaBottom = 0x9024,
};

constexpr std::uint32_t kAutomaticColor = 0xFF000000;

// The colour index palette, 0x00BBGGRR like WordColor.
constexpr std::array<automation::WordColor, 16> kColourIndexPalette{
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
    0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0,
};

std::uint32_t colorRef(std::optional<automation::WordColor> color)
{
    // COLORREF is red, green, blue, then a byte that marks the automatic colour.
    return color ? (*color & 0xFFFFFF) : kAutomaticColor;
}

int twips(double points)
{
    return static_cast<int>(std::lround(points * 20));
}

// The line-spacing pair: a height in twips (negative: exactly that) and
// whether it counts in lines of 240.
std::pair<int, int> lineSpacing(const ParagraphFormat &format)
{
    switch (format.lineSpacingRule) {
    case LineSpacingRule::Single: return {240, 1};
    case LineSpacingRule::OneAndHalf: return {360, 1};
    case LineSpacingRule::Double: return {480, 1};
    case LineSpacingRule::AtLeast: return {twips(format.lineSpacing), 0};
    case LineSpacingRule::Exactly: return {-twips(format.lineSpacing), 0};
    case LineSpacingRule::Multiple:
        return {static_cast<int>(std::lround(format.lineSpacing / 12.0 * 240)), 1};
    }
    return {240, 1};
}

// One border side in both encodings: 0x6424.. (BRC80) and 0xC64E.. (BRC).
void appendBorder(LittleEndianBytes &out, int side, const BorderLine &line, bool shadow)
{
    const int type = BorderStyles::names(line.style).brcType;
    const int width = std::clamp(line.width, 2, 96);
    // One point between border and text, as the other formats leave.
    const int space = 1 | (shadow ? 0x20 : 0);
    out.u16(sprmPBrcTop80 + side);
    out.u8(width);
    out.u8(type);
    out.u8(0); // automatic colour
    out.u8(space);
    out.u16(sprmPBrcTop + side);
    out.u8(8);
    out.u32(kAutomaticColor);
    out.u8(width);
    out.u8(type);
    out.u16(space);
}

// The nearest of the 16 colours of the old colour index (1 black ... 16
// light grey); 0 is the automatic colour.
int colorIndex(std::optional<automation::WordColor> color)
{
    if (!color)
        return 0;
    const auto channel = [](automation::WordColor c, int shift) {
        return static_cast<int>((c >> shift) & 0xFF);
    };
    int best = 1;
    long bestDistance = -1;
    for (size_t i = 0; i < kColourIndexPalette.size(); ++i) {
        long distance = 0;
        for (const int shift : {0, 8, 16}) {
            const long d = channel(*color, shift) - channel(kColourIndexPalette[i], shift);
            distance += d * d;
        }
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

} // namespace

QByteArray DocSprms::character(const CharFormat &format, int fontIndex, bool special)
{
    LittleEndianBytes out;
    // The same font for Latin, East Asian and other text, as the object
    // model's Font.Name sets them all.
    for (const Sprm sprm : {sprmCRgFtc0, sprmCRgFtc1, sprmCRgFtc2}) {
        out.u16(sprm);
        out.u16(fontIndex);
    }
    out.u16(sprmCHps);
    out.u16(format.halfPoints);
    out.u16(sprmCFBold);
    out.u8(format.bold ? 1 : 0);
    out.u16(sprmCIco);
    out.u8(colorIndex(format.color));
    if (format.color) {
        out.u16(sprmCCv);
        out.u32(colorRef(format.color));
    }
    if (special) {
        out.u16(sprmCFSpec);
        out.u8(1);
    }
    return out.bytes;
}

QByteArray DocSprms::paragraph(const ParagraphFormat &format)
{
    LittleEndianBytes out;
    if (format.alignment != ParagraphAlignment::Left) {
        const int jc = static_cast<int>(format.alignment);
        out.u16(sprmPJc80);
        out.u8(jc);
        out.u16(sprmPJc);
        out.u8(jc);
    }
    if (format.lineSpacingRule != LineSpacingRule::Single) {
        const auto [height, multiple] = lineSpacing(format);
        out.u16(sprmPDyaLine);
        out.u16(static_cast<std::uint16_t>(height));
        out.u16(multiple);
    }
    if (format.shading) {
        // A clear pattern over the background colour.
        out.u16(sprmPShd80);
        out.u16(colorIndex(format.shading) << 5);
        out.u16(sprmPShd);
        out.u8(10);
        out.u32(kAutomaticColor);
        out.u32(colorRef(format.shading));
        out.u16(0);
    }
    if (format.hasOutsideBorder()) {
        for (int side = 0; side < 4; ++side) // top, left, bottom, right
            appendBorder(out, side, format.outside, format.shadow);
    }
    if (format.inside.style != 0)
        appendBorder(out, 4, format.inside, format.shadow); // between paragraphs
    return out.bytes;
}

QByteArray DocSprms::section()
{
    LittleEndianBytes out;
    const std::pair<Sprm, int> values[] = {
        {sprmSXaPage, 11906},  {sprmSYaPage, 16838},     {sprmSDxaLeft, 1800},
        {sprmSDxaRight, 1800}, {sprmSDyaTop, 1440},      {sprmSDyaBottom, 1440},
        {sprmSDyaHdrTop, 851}, {sprmSDyaHdrBottom, 992},
    };
    for (const auto &[sprm, value] : values) {
        out.u16(sprm);
        out.u16(value);
    }
    return out.bytes;
}

} // namespace calvenne::wordprocessor
