/*
 * Parses a TextRulerAtom through a TextPropsReader with an empty font table. After a mask come the
 * fields it sets, in reading order: level count, default tab size, tab stops, then each level's
 * left margin followed by its indent. applyTo later fills in only what a paragraph leaves unset.
 */
#include "TextRuler.h"

#include "PptRecord.h"
#include "TextPropsReader.h"

namespace calvenne::ppt {

namespace {

// Which fields the ruler holds, in the order they follow the mask.
constexpr quint32 kDefaultTabSize = 0x0001;
constexpr quint32 kLevelCount = 0x0002;
constexpr quint32 kTabStops = 0x0004;
constexpr quint32 kFirstLeftMargin = 0x0008; // then one bit per level
constexpr quint32 kFirstIndent = 0x0100;     // likewise

} // namespace

TextRuler TextRuler::parse(QByteArrayView body)
{
    TextRuler ruler;
    TextPropsReader reader(body, {});
    quint32 masks = 0;
    quint16 value = 0;
    if (!reader.readU32(masks))
        return ruler;
    // The level count is read only to step past it, even though its bit comes after the tab
    // size's.
    if ((masks & kLevelCount) && !reader.readU16(value))
        return ruler;
    if (masks & kDefaultTabSize) {
        if (!reader.readU16(value))
            return ruler;
        if (value > 0)
            ruler.defaultTabSize = value * kEmuPerMasterUnit;
    }
    if ((masks & kTabStops) && !reader.readTabStops(ruler.tabStops))
        return ruler;
    for (int level = 0; level < deck::kTextLevels; ++level) {
        // Level n uses kFirstLeftMargin << n and kFirstIndent << n. For level 2, those are 0x20
        // and 0x400.
        if (masks & (kFirstLeftMargin << level)) {
            if (!reader.readU16(value))
                return ruler;
            // What was read before a failure stays in the ruler.
            ruler.leftMargins[std::size_t(level)] = value * kEmuPerMasterUnit;
        }
        if (masks & (kFirstIndent << level)) {
            if (!reader.readU16(value))
                return ruler;
            ruler.indents[std::size_t(level)] = value * kEmuPerMasterUnit;
        }
    }
    return ruler;
}

void TextRuler::applyTo(deck::TextBody &body) const
{
    for (deck::Paragraph &paragraph : body.paragraphs) {
        deck::ParagraphProps &props = paragraph.props;
        // Out-of-range levels use the nearest level's margin and indent.
        const auto level = std::size_t(std::clamp(paragraph.level, 0, deck::kTextLevels - 1));
        // A paragraph's own values, and a non-empty list of tab stops, take precedence over the
        // ruler.
        if (!props.leftMargin)
            props.leftMargin = leftMargins[level];
        if (!props.indent)
            props.indent = indents[level];
        if (!props.defaultTabSize)
            props.defaultTabSize = defaultTabSize;
        if (props.tabStops.empty())
            props.tabStops = tabStops;
    }
}

} // namespace calvenne::ppt
