#include "TextPropsReader.h"

#include "LittleEndian.h"
#include "PptRecord.h"

namespace calvenne::ppt {

namespace {

// PFMasks ([MS-PPT] 2.9.21).
namespace pf {
constexpr quint32 BulletFlags = 0x0000000F;
constexpr quint32 HasBullet = 0x00000001;
constexpr quint32 BulletHasFont = 0x00000002;
constexpr quint32 BulletHasColour = 0x00000004;
constexpr quint32 BulletHasSize = 0x00000008;
constexpr quint32 BulletFont = 0x00000010;
constexpr quint32 BulletColour = 0x00000020;
constexpr quint32 BulletSize = 0x00000040;
constexpr quint32 BulletChar = 0x00000080;
constexpr quint32 LeftMargin = 0x00000100;
constexpr quint32 Indent = 0x00000400;
constexpr quint32 Align = 0x00000800;
constexpr quint32 LineSpacing = 0x00001000;
constexpr quint32 SpaceBefore = 0x00002000;
constexpr quint32 SpaceAfter = 0x00004000;
constexpr quint32 DefaultTabSize = 0x00008000;
constexpr quint32 FontAlign = 0x00010000;
constexpr quint32 WrapFlags = 0x000E0000;
constexpr quint32 TabStops = 0x00100000;
constexpr quint32 TextDirection = 0x00200000;
} // namespace pf

// CFMasks ([MS-PPT] 2.9.15).
namespace cf {
constexpr quint32 Bold = 0x00000001;
constexpr quint32 Italic = 0x00000002;
constexpr quint32 Underline = 0x00000004;
constexpr quint32 Shadow = 0x00000010;
constexpr quint32 NumberingEntry = 0x00003C00; // fontStyle's pp9rt
constexpr quint32 Style = 0x00003EB7;          // any flag kept in the fontStyle field
constexpr quint32 Typeface = 0x00010000;
constexpr quint32 Size = 0x00020000;
constexpr quint32 Colour = 0x00040000;
constexpr quint32 Position = 0x00080000;
constexpr quint32 OldEastAsianTypeface = 0x00200000;
constexpr quint32 AnsiTypeface = 0x00400000;
constexpr quint32 SymbolTypeface = 0x00800000;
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
    if (m_data.size() - m_at < bytes) {
        m_at = m_data.size();
        return false;
    }
    m_at += bytes;
    return true;
}

bool TextPropsReader::readU16(quint16 &value)
{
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

bool TextPropsReader::readColour(std::optional<ColourRef> &colour)
{
    quint32 raw = 0;
    if (!readU32(raw))
        return false;
    const quint8 index = quint8(raw >> 24);
    if (index == kColourIsRgb) {
        colour = ColourRef::fromRgb(rgbOfStoredColour(raw));
    } else if (index < 8) {
        colour = ColourRef::fromScheme(index);
    }
    return true;
}

bool TextPropsReader::readTabStops(std::vector<TabStop> &stops)
{
    quint16 count = 0;
    if (!readU16(count))
        return false;
    std::vector<TabStop> read;
    for (quint16 i = 0; i < count; ++i) {
        quint16 position = 0, type = 0;
        if (!readU16(position) || !readU16(type))
            return false;
        TabStop stop;
        stop.position = qint16(position) * kEmuPerMasterUnit;
        stop.align = type <= 3 ? TabStop::Align(type) : TabStop::Align::Left;
        read.push_back(stop);
    }
    stops = std::move(read);
    return true;
}

std::optional<QString> TextPropsReader::fontAt(quint16 index) const
{
    if (index >= m_fonts.size())
        return std::nullopt;
    return m_fonts[index];
}

bool TextPropsReader::readParagraph(ParagraphProps &props)
{
    quint32 masks = 0;
    quint16 value = 0;
    if (!readU32(masks))
        return false;
    // Flags that turn the bullet's own font, colour and size off: the bullet
    // then takes the text's, whatever fields below or a master give.
    quint16 bulletFlags = 0xFFFF;
    if (masks & pf::BulletFlags) {
        if (!readU16(bulletFlags))
            return false;
        if (masks & pf::HasBullet)
            props.bullet.visible = bool(bulletFlags & 0x1);
    }
    const bool ownFont = !(masks & pf::BulletHasFont) || (bulletFlags & 0x2);
    const bool ownColour = !(masks & pf::BulletHasColour) || (bulletFlags & 0x4);
    const bool ownSize = !(masks & pf::BulletHasSize) || (bulletFlags & 0x8);
    if (!ownFont)
        props.bullet.font = QString();
    if (!ownColour)
        props.bullet.colour = ColourRef();
    if (!ownSize)
        props.bullet.sizePercent = 100;
    if (masks & pf::BulletChar) {
        if (!readU16(value))
            return false;
        props.bullet.character = QChar(value);
    }
    if (masks & pf::BulletFont) {
        if (!readU16(value))
            return false;
        if (auto font = fontAt(value); font && ownFont)
            props.bullet.font = *font;
    }
    if (masks & pf::BulletSize) {
        if (!readU16(value))
            return false;
        if (qint16(value) > 0 && ownSize)
            props.bullet.sizePercent = qint16(value);
    }
    if (masks & pf::BulletColour) {
        std::optional<ColourRef> colour;
        if (!readColour(colour))
            return false;
        if (ownColour)
            props.bullet.colour = colour;
    }
    if (masks & pf::Align) {
        if (!readU16(value))
            return false;
        if (value <= 4)
            props.align = ParagraphProps::Align(value);
    }
    const std::pair<quint32, std::optional<double> *> spacings[] = {
        {pf::LineSpacing, &props.lineSpacing},
        {pf::SpaceBefore, &props.spaceBefore},
        {pf::SpaceAfter, &props.spaceAfter},
    };
    for (const auto &[mask, field] : spacings) {
        if (masks & mask) {
            if (!readU16(value))
                return false;
            *field = spacingOf(value);
        }
    }
    if (masks & pf::LeftMargin) {
        if (!readU16(value))
            return false;
        props.leftMargin = value * kEmuPerMasterUnit;
    }
    if (masks & pf::Indent) {
        if (!readU16(value))
            return false;
        props.indent = value * kEmuPerMasterUnit;
    }
    if (masks & pf::DefaultTabSize) {
        if (!readU16(value))
            return false;
        if (value > 0)
            props.defaultTabSize = value * kEmuPerMasterUnit;
    }
    if ((masks & pf::TabStops) && !readTabStops(props.tabStops))
        return false;
    if ((masks & pf::FontAlign) && !readU16(value))
        return false;
    if ((masks & pf::WrapFlags) && !readU16(value))
        return false;
    if ((masks & pf::TextDirection) && !readU16(value))
        return false;
    return true;
}

bool TextPropsReader::readCharacter(CharProps &props, std::optional<int> *numberingEntry)
{
    quint32 masks = 0;
    quint16 value = 0;
    if (!readU32(masks))
        return false;
    if (masks & cf::Style) {
        if (!readU16(value))
            return false;
        if (masks & cf::Bold)
            props.bold = bool(value & 0x1);
        if (masks & cf::Italic)
            props.italic = bool(value & 0x2);
        if (masks & cf::Underline)
            props.underline = bool(value & 0x4);
        if (masks & cf::Shadow)
            props.shadow = bool(value & 0x10);
        if ((masks & cf::NumberingEntry) && numberingEntry)
            *numberingEntry = (value >> 10) & 0xF;
    }
    if (masks & cf::Typeface) {
        if (!readU16(value))
            return false;
        if (auto font = fontAt(value))
            props.font = *font;
    }
    if (masks & cf::OldEastAsianTypeface) {
        if (!readU16(value))
            return false;
        if (auto font = fontAt(value))
            props.eastAsianFont = *font;
    }
    if ((masks & cf::AnsiTypeface) && !readU16(value))
        return false;
    if (masks & cf::SymbolTypeface) {
        if (!readU16(value))
            return false;
        if (auto font = fontAt(value))
            props.symbolFont = *font;
    }
    if (masks & cf::Size) {
        if (!readU16(value))
            return false;
        if (value > 0 && value <= 4000)
            props.size = value;
    }
    if ((masks & cf::Colour) && !readColour(props.colour))
        return false;
    if (masks & cf::Position) {
        if (!readU16(value))
            return false;
        props.position = qint16(value);
    }
    return true;
}

void readMasterTextStyle(QByteArrayView body, int type, const std::vector<QString> &fonts,
                         TextStyles &styles)
{
    // Types from "centre body" on store each level's number before it.
    constexpr int kFirstTypeWithLevelNumbers = 5;
    if (type < 0 || type >= kTextTypes)
        return;
    TextPropsReader reader(body, fonts);
    quint16 levels = 0;
    if (!reader.readU16(levels))
        return;
    for (int i = 0; i < std::min<int>(levels, kTextLevels); ++i) {
        quint16 level = quint16(i);
        if (type >= kFirstTypeWithLevelNumbers && !reader.readU16(level))
            return;
        TextStyleLevel style;
        if (!reader.readParagraph(style.paragraph) || !reader.readCharacter(style.character))
            return;
        if (level < kTextLevels)
            styles[std::size_t(type)][level] = style;
    }
}

} // namespace calvenne::ppt
