#include "SymbolFonts.h"

#include <array>

namespace calvenne::render {

namespace {

enum class Kind { None, Symbol, Wingdings, Webdings, Dingbats };

Kind kindOf(const QString &font)
{
    const QString folded = font.trimmed().toCaseFolded();
    if (folded == u"symbol")
        return Kind::Symbol;
    if (folded.startsWith(u"wingdings"))
        return Kind::Wingdings;
    if (folded == u"webdings")
        return Kind::Webdings;
    if (folded == u"monotype sorts" || folded == u"zapf dingbats" || folded == u"zapfdingbats"
        || folded == u"itc zapf dingbats")
        return Kind::Dingbats;
    return Kind::None;
}

// The Symbol font from 0x20 to 0xFF; 0 where it has nothing.
// clang-format off
constexpr std::array<char16_t, 224> kSymbol = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B,
    0x002C, 0x2212, 0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A,
    0x039B, 0x039C, 0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B,
    0x2234, 0x005D, 0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA,
    0x03BB, 0x03BC, 0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B,
    0x007C, 0x007D, 0x223C, 0,
    // 0x80, 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,
    0x2026, 0x2502, 0x2500, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284,
    0x2282, 0x2286, 0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4,
    0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3,
    0x23A7, 0x23A8, 0x23A9, 0x23AA,
    // 0xF0
    0, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6,
    0x23AB, 0x23AC, 0x23AD, 0,
};
// clang-format on

// Zapf Dingbats (and Monotype Sorts, which has the same pictures) follow
// Unicode's dingbats block, which was made from them, except where Unicode
// already had the picture.
char16_t dingbat(char16_t code)
{
    switch (code) {
    case 0x25: return 0x260E;
    case 0x2A: return 0x261B;
    case 0x2B: return 0x261E;
    case 0x48: return 0x2605;
    case 0x6C: return 0x25CF;
    case 0x6E: return 0x25A0;
    case 0x73: return 0x25B2;
    case 0x74: return 0x25BC;
    case 0x75: return 0x25C6;
    case 0x77: return 0x25D7;
    case 0xA8: return 0x2663;
    case 0xA9: return 0x2666;
    case 0xAA: return 0x2665;
    case 0xAB: return 0x2660;
    case 0xD5: return 0x2192;
    case 0xD6: return 0x2194;
    case 0xD7: return 0x2195;
    default: break;
    }
    if (code >= 0x21 && code <= 0x7E)
        return char16_t(0x2700 + code - 0x20);
    if (code >= 0xA1 && code <= 0xA7)
        return char16_t(0x2761 + code - 0xA1);
    if (code >= 0xAC && code <= 0xB5)
        return char16_t(0x2460 + code - 0xAC);
    if (code >= 0xB6 && code <= 0xD4)
        return char16_t(0x2776 + code - 0xB6);
    if (code >= 0xD8 && code <= 0xEF)
        return char16_t(0x2798 + code - 0xD8);
    if (code >= 0xF1 && code <= 0xFE)
        return char16_t(0x27B1 + code - 0xF1);
    return 0;
}

// The Wingdings pictures bullets use most; others show as a round bullet.
char16_t wingding(char16_t code)
{
    switch (code) {
    case 0x6C: return 0x25CF; // black circle
    case 0x6D: return 0x274D; // shadowed circle
    case 0x6E: return 0x25A0; // black square
    case 0x6F: return 0x25A1; // white square
    case 0x70: return 0x25FB;
    case 0x71: return 0x2751; // shadowed square
    case 0x72: return 0x2752;
    case 0x73: return 0x29EB; // black lozenge
    case 0x74: return 0x29EB;
    case 0x75: return 0x25C6; // black diamond
    case 0x76: return 0x2756; // diamond with a dot
    case 0x77: return 0x25C6;
    case 0x9F: return 0x2022;
    case 0xA1: return 0x25CB; // white circle
    case 0xA7: return 0x25AA; // small black square
    case 0xA8: return 0x25FB; // white square
    case 0xD8: return 0x27A2; // arrowhead
    case 0xE0: return 0x27A2;
    case 0xE8: return 0x2794; // heavy arrow
    case 0xF0: return 0x21E8; // white arrow
    case 0xFB: return 0x2718; // ballot x
    case 0xFC: return 0x2714; // check mark
    case 0xFE: return 0x2611; // ballot box with check
    default: return 0x25CF;
    }
}

} // namespace

bool SymbolFonts::isSymbolFont(const QString &font)
{
    return kindOf(font) != Kind::None;
}

QChar SymbolFonts::toUnicode(QChar character, const QString &font)
{
    const Kind kind = kindOf(font);
    char16_t code = character.unicode();
    if (kind == Kind::None)
        return character;
    if (code >= 0xF020 && code <= 0xF0FF)
        code -= 0xF000;
    if (code < 0x20 || code > 0xFF)
        return QChar(code);
    switch (kind) {
    case Kind::Symbol:
        if (const char16_t mapped = kSymbol[std::size_t(code - 0x20)])
            return QChar(mapped);
        return QChar(0x2022);
    case Kind::Dingbats:
        if (const char16_t mapped = dingbat(code))
            return QChar(mapped);
        return QChar(0x25CF);
    case Kind::Wingdings: return code == 0x20 ? QChar(0x20) : QChar(wingding(code));
    case Kind::Webdings:
        // Its round and square blots, which charts use as legend marks.
        return code == 0x20 ? QChar(0x20) : code == 0x67 ? QChar(0x25A0) : QChar(0x25CF);
    case Kind::None: break;
    }
    return character;
}

QString SymbolFonts::toUnicode(const QString &text, const QString &font,
                               const QString &insertedFrom)
{
    const bool symbolFont = isSymbolFont(font);
    QString mapped = text;
    for (QChar &character : mapped) {
        // Line and paragraph breaks and tabs stay what they are.
        if (character.unicode() < 0x20)
            continue;
        if (symbolFont) {
            character = toUnicode(character, font);
        } else if (character.unicode() >= 0xF020 && character.unicode() <= 0xF0FF) {
            // A symbol inserted into text of another font keeps its private
            // code; its font, when the text does not say, is most often
            // Symbol.
            character = toUnicode(character, isSymbolFont(insertedFrom) ? insertedFrom
                                                                        : QStringLiteral("Symbol"));
        }
    }
    return mapped;
}

} // namespace calvenne::render
