/*
 * Reads formatting exceptions, each a mask followed by the fields whose bits it sets, in a fixed
 * order. Fields the model does not keep must still be read, or every later field would be read
 * from the wrong place. readParagraph and readCharacter change only the properties whose fields
 * are present. Any failure leaves the reader at its end, so atEnd stops callers' loops.
 * readMasterTextStyle reads one text style per level of a master style atom.
 */
#include "TextPropsReader.h"

#include "LittleEndian.h"
#include "PptRecord.h"

namespace calvenne::ppt {

namespace {

// PFMasks ([MS-PPT] 2.9.21).
namespace pf {
constexpr quint32 kBulletFlags = 0x0000000F;
constexpr quint32 kHasBullet = 0x00000001;
constexpr quint32 kBulletHasFont = 0x00000002;
constexpr quint32 kBulletHasColour = 0x00000004;
constexpr quint32 kBulletHasSize = 0x00000008;
constexpr quint32 kBulletFont = 0x00000010;
constexpr quint32 kBulletColour = 0x00000020;
constexpr quint32 kBulletSize = 0x00000040;
constexpr quint32 kBulletChar = 0x00000080;
constexpr quint32 kLeftMargin = 0x00000100;
constexpr quint32 kIndent = 0x00000400;
constexpr quint32 kAlign = 0x00000800;
constexpr quint32 kLineSpacing = 0x00001000;
constexpr quint32 kSpaceBefore = 0x00002000;
constexpr quint32 kSpaceAfter = 0x00004000;
constexpr quint32 kDefaultTabSize = 0x00008000;
constexpr quint32 kFontAlign = 0x00010000;
constexpr quint32 kWrapFlags = 0x000E0000;
constexpr quint32 kTabStops = 0x00100000;
constexpr quint32 kTextDirection = 0x00200000;
} // namespace pf

// CFMasks ([MS-PPT] 2.9.15).
namespace cf {
constexpr quint32 kBold = 0x00000001;
constexpr quint32 kItalic = 0x00000002;
constexpr quint32 kUnderline = 0x00000004;
constexpr quint32 kShadow = 0x00000010;
constexpr quint32 kNumberingEntry = 0x00003C00; // fontStyle's pp9rt
// If any of these bits is set, one fontStyle u16 follows, and each flag is taken from it only when
// its own bit is set.
constexpr quint32 kStyle = 0x00003EB7;          // any flag kept in the fontStyle field
constexpr quint32 kTypeface = 0x00010000;
constexpr quint32 kSize = 0x00020000;
constexpr quint32 kColour = 0x00040000;
constexpr quint32 kPosition = 0x00080000;
constexpr quint32 kOldEastAsianTypeface = 0x00200000;
constexpr quint32 kAnsiTypeface = 0x00400000;
constexpr quint32 kSymbolTypeface = 0x00800000;
} // namespace cf

constexpr quint8 kColourIsRgb = 0xFE;

// Spacing: positive is percent of a line, negative is master units, which
// the model keeps as negated points (8 master units to the point).
double spacingOf(quint16 raw)
{
    const qint16 value = qint16(raw);
    return value >= 0 ? double(value) : double(value) / 8.0;
}

} // namespace

bool TextPropsReader::skip(qsizetype bytes)
{
    // A short range moves the reader to its end, so atEnd holds afterwards.
    if (m_data.size() - m_at < bytes) {
        m_at = m_data.size();
        return false;
    }
    m_at += bytes;
    return true;
}

bool TextPropsReader::readU16(quint16 &value)
{
    // A short read goes through skip: the reader ends up at its end, false comes back, and value
    // is left as it was.
    if (m_data.size() - m_at < 2)
        return skip(2);
    value = bytes::readU16(m_data, m_at);
    m_at += 2;
    return true;
}

bool TextPropsReader::readU32(quint32 &value)
{
    if (m_data.size() - m_at < 4)
        return skip(4);
    value = bytes::readU32(m_data, m_at);
    m_at += 4;
    return true;
}

bool TextPropsReader::readColour(std::optional<deck::ColourRef> &colour)
{
    quint32 raw = 0;
    if (!readU32(raw))
        return false;
    // The top byte selects the kind: kColourIsRgb means RGB in the lower bytes, and 0 to 7 is a
    // scheme index. Other values are consumed but leave colour as it was.
    const quint8 index = quint8(raw >> 24);
    if (index == kColourIsRgb) {
        colour = deck::ColourRef::fromRgb(rgbOfStoredColour(raw));
    } else if (index < 8) {
        colour = deck::ColourRef::fromScheme(index);
    }
    return true;
}

bool TextPropsReader::readTabStops(std::vector<deck::TabStop> &stops)
{
    quint16 count = 0;
    if (!readU16(count))
        return false;
    // Stops are gathered apart and replace the caller's only when all were read, so a failure
    // leaves them as they were.
    std::vector<deck::TabStop> read;
    for (quint16 i = 0; i < count; ++i) {
        quint16 position = 0, type = 0;
        if (!readU16(position) || !readU16(type))
            return false;
        deck::TabStop stop;
        // Signed master units; alignment types above 3 fall back to Left.
        stop.position = qint16(position) * kEmuPerMasterUnit;
        stop.align = type <= 3 ? deck::TabStop::Align(type) : deck::TabStop::Align::Left;
        read.push_back(stop);
    }
    stops = std::move(read);
    return true;
}

std::optional<QString> TextPropsReader::fontAt(quint16 index) const
{
    // An index past the table gives nothing, and callers then keep the font they had.
    if (index >= m_fonts.size())
        return std::nullopt;
    return m_fonts[index];
}

bool TextPropsReader::readParagraph(deck::ParagraphProps &props)
{
    quint32 masks = 0;
    quint16 value = 0;
    if (!readU32(masks))
        return false;
    // Flags that turn the bullet's own font, colour and size off: the bullet
    // then takes the text's, whatever fields below or a master give.
    quint16 bulletFlags = 0xFFFF;
    // Any of the four low mask bits means the flags u16 is present.
    if (masks & pf::kBulletFlags) {
        if (!readU16(bulletFlags))
            return false;
        if (masks & pf::kHasBullet)
            props.bullet.visible = bool(bulletFlags & 0x1);
    }
    // Own is false only when the mask bit is set and the flag bit is clear. The bullet then resets
    // to an empty font, a default colour and 100 percent, and later fields cannot set it.
    const bool ownFont = !(masks & pf::kBulletHasFont) || (bulletFlags & 0x2);
    const bool ownColour = !(masks & pf::kBulletHasColour) || (bulletFlags & 0x4);
    const bool ownSize = !(masks & pf::kBulletHasSize) || (bulletFlags & 0x8);
    if (!ownFont)
        props.bullet.font = QString();
    if (!ownColour)
        props.bullet.colour = deck::ColourRef();
    if (!ownSize)
        props.bullet.sizePercent = 100;
    if (masks & pf::kBulletChar) {
        if (!readU16(value))
            return false;
        props.bullet.character = QChar(value);
    }
    if (masks & pf::kBulletFont) {
        if (!readU16(value))
            return false;
        if (auto font = fontAt(value); font && ownFont)
            props.bullet.font = *font;
    }
    if (masks & pf::kBulletSize) {
        if (!readU16(value))
            return false;
        // Sizes of zero or below are read but ignored.
        if (qint16(value) > 0 && ownSize)
            props.bullet.sizePercent = qint16(value);
    }
    if (masks & pf::kBulletColour) {
        std::optional<deck::ColourRef> colour;
        if (!readColour(colour))
            return false;
        if (ownColour)
            props.bullet.colour = colour;
    }
    if (masks & pf::kAlign) {
        if (!readU16(value))
            return false;
        // Alignment values above 4 are read but ignored.
        if (value <= 4)
            props.align = deck::ParagraphProps::Align(value);
    }
    // Three fields in this fixed order, each decoded through spacingOf.
    const std::pair<quint32, std::optional<double> *> spacings[] = {
        {pf::kLineSpacing, &props.lineSpacing},
        {pf::kSpaceBefore, &props.spaceBefore},
        {pf::kSpaceAfter, &props.spaceAfter},
    };
    for (const auto &[mask, field] : spacings) {
        if (masks & mask) {
            if (!readU16(value))
                return false;
            *field = spacingOf(value);
        }
    }
    if (masks & pf::kLeftMargin) {
        if (!readU16(value))
            return false;
        // Unsigned master units converted to EMU.
        props.leftMargin = value * kEmuPerMasterUnit;
    }
    if (masks & pf::kIndent) {
        if (!readU16(value))
            return false;
        props.indent = value * kEmuPerMasterUnit;
    }
    if (masks & pf::kDefaultTabSize) {
        if (!readU16(value))
            return false;
        // A zero tab size is left unset.
        if (value > 0)
            props.defaultTabSize = value * kEmuPerMasterUnit;
    }
    // Font alignment, wrap flags and text direction are read only to step past them.
    if ((masks & pf::kTabStops) && !readTabStops(props.tabStops))
        return false;
    if ((masks & pf::kFontAlign) && !readU16(value))
        return false;
    if ((masks & pf::kWrapFlags) && !readU16(value))
        return false;
    if ((masks & pf::kTextDirection) && !readU16(value))
        return false;
    return true;
}

bool TextPropsReader::readCharacter(deck::CharProps &props, std::optional<int> *numberingEntry)
{
    quint32 masks = 0;
    quint16 value = 0;
    if (!readU32(masks))
        return false;
    if (masks & cf::kStyle) {
        if (!readU16(value))
            return false;
        if (masks & cf::kBold)
            props.bold = bool(value & 0x1);
        if (masks & cf::kItalic)
            props.italic = bool(value & 0x2);
        if (masks & cf::kUnderline)
            props.underline = bool(value & 0x4);
        if (masks & cf::kShadow)
            props.shadow = bool(value & 0x10);
        if ((masks & cf::kNumberingEntry) && numberingEntry)
            *numberingEntry = (value >> 10) & 0xF;
    }
    if (masks & cf::kTypeface) {
        if (!readU16(value))
            return false;
        if (auto font = fontAt(value))
            props.font = *font;
    }
    if (masks & cf::kOldEastAsianTypeface) {
        if (!readU16(value))
            return false;
        if (auto font = fontAt(value))
            props.eastAsianFont = *font;
    }
    // The ANSI typeface is read only to step past it.
    if ((masks & cf::kAnsiTypeface) && !readU16(value))
        return false;
    if (masks & cf::kSymbolTypeface) {
        if (!readU16(value))
            return false;
        if (auto font = fontAt(value))
            props.symbolFont = *font;
    }
    if (masks & cf::kSize) {
        if (!readU16(value))
            return false;
        // Sizes from 1 to 4000 are kept; others are read and dropped.
        if (value > 0 && value <= 4000)
            props.size = value;
    }
    if ((masks & cf::kColour) && !readColour(props.colour))
        return false;
    if (masks & cf::kPosition) {
        if (!readU16(value))
            return false;
        props.position = qint16(value);
    }
    return true;
}

void readMasterTextStyle(QByteArrayView body, int type, const std::vector<QString> &fonts,
                         deck::TextStyles &styles)
{
    // Types from "centre body" on store each level's number before it.
    constexpr int kFirstTypeWithLevelNumbers = 5;
    // A type outside the model's range leaves the styles untouched.
    if (type < 0 || type >= deck::kTextTypes)
        return;
    TextPropsReader reader(body, fonts);
    quint16 levels = 0;
    if (!reader.readU16(levels))
        return;
    // The stored level count is capped at the model's levels. Levels before a failed read keep
    // what they got.
    for (int i = 0; i < std::min<int>(levels, deck::kTextLevels); ++i) {
        quint16 level = quint16(i);
        // Example: a type-5 style giving level number 3 fills slot 3. A level number out of range
        // is read but not stored.
        if (type >= kFirstTypeWithLevelNumbers && !reader.readU16(level))
            return;
        deck::TextStyleLevel style;
        if (!reader.readParagraph(style.paragraph) || !reader.readCharacter(style.character))
            return;
        if (level < deck::kTextLevels)
            styles[std::size_t(type)][level] = style;
    }
}

} // namespace calvenne::ppt
