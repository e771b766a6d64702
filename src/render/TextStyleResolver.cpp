/*
 * Settles every paragraph and run property in the same way: the text's own value, else the first
 * level in a lookup chain that sets it, else the initial value in ResolvedParagraph or
 * ResolvedRun. Each call builds its chain once and then reads each property from it with take. The
 * chain holds either the body's inherited level alone, or the master levels for the body's type
 * and then for each type that type builds on. With neither master styles nor inherited levels, the
 * chain is empty and only the defaults apply.
 */
#include "TextStyleResolver.h"

namespace calvenne {

namespace {

// The type whose styles a type takes what it does not set itself.
std::optional<TextType> baseOf(TextType type)
{
    // Chains end at Other, which falls to the default case with any unlisted type and has no base;
    // for example CentreBody goes to Body, then Other, then stops.
    switch (type) {
    case TextType::CentreTitle: return TextType::Title;
    case TextType::CentreBody:
    case TextType::HalfBody:
    case TextType::QuarterBody: return TextType::Body;
    case TextType::Title:
    case TextType::Body:
    case TextType::Notes: return TextType::Other;
    default: return std::nullopt;
    }
}

// Leaves `into` untouched when neither the text nor any level in the chain sets the property, so
// the caller's initial value is what remains.
template <typename T, typename Get>
void take(T &into, const std::optional<T> &own, const std::vector<const TextStyleLevel *> &chain,
          Get get)
{
    if (own) {
        into = *own;
        return;
    }
    for (const TextStyleLevel *level : chain) {
        // Levels are read in chain order, so the first level that sets the value wins and later
        // ones are never consulted.
        if (const auto &value = get(*level)) {
            into = *value;
            return;
        }
    }
}

} // namespace

TextStyleResolver::TextStyleResolver(const TextStyles *masterStyles, TextType type)
    : m_styles(masterStyles), m_type(type)
{
}

// Keeps only a raw pointer into the body's inherited style, so the body must outlive the resolver.
TextStyleResolver::TextStyleResolver(const TextStyles *masterStyles, const TextBody &body)
    : m_styles(masterStyles), m_type(body.type), m_inherited(body.inheritedStyle.get())
{
}

std::vector<const TextStyleLevel *> TextStyleResolver::chain(int level) const
{
    std::vector<const TextStyleLevel *> levels;
    // An out-of-range level reads the nearest valid one: a negative level reads level 0, and one
    // past the end reads the last.
    level = std::clamp(level, 0, kTextLevels - 1);
    // Inherited levels are complete for their own level: nothing comes
    // from the levels above them.
    if (m_inherited) {
        levels.push_back(&(*m_inherited)[std::size_t(level)]);
        return levels;
    }
    if (!m_styles)
        return levels;
    // For Body at level 2 the order is Body 2, 1, 0, then Other 2, 1, 0. A type's lower levels
    // therefore override its base's levels, even the base's entry for the same level.
    for (std::optional<TextType> type = m_type; type; type = baseOf(*type)) {
        const auto &styles = (*m_styles)[std::size_t(*type)];
        for (int l = level; l >= 0; --l)
            levels.push_back(&styles[std::size_t(l)]);
    }
    return levels;
}

ResolvedParagraph TextStyleResolver::paragraph(const Paragraph &paragraph) const
{
    const auto levels = chain(paragraph.level);
    const ParagraphProps &own = paragraph.props;
    ResolvedParagraph resolved;
    take(resolved.align, own.align, levels, [](const auto &l) { return l.paragraph.align; });
    take(resolved.leftMargin, own.leftMargin, levels,
         [](const auto &l) { return l.paragraph.leftMargin; });
    take(resolved.indent, own.indent, levels, [](const auto &l) { return l.paragraph.indent; });
    take(resolved.lineSpacing, own.lineSpacing, levels,
         [](const auto &l) { return l.paragraph.lineSpacing; });
    take(resolved.spaceBefore, own.spaceBefore, levels,
         [](const auto &l) { return l.paragraph.spaceBefore; });
    take(resolved.spaceAfter, own.spaceAfter, levels,
         [](const auto &l) { return l.paragraph.spaceAfter; });
    take(resolved.defaultTabSize, own.defaultTabSize, levels,
         [](const auto &l) { return l.paragraph.defaultTabSize; });
    // Tab stops are not merged: the paragraph's own list is used when it is non-empty, else the
    // first non-empty list in the chain, else none.
    resolved.tabStops = own.tabStops;
    for (auto level = levels.begin(); resolved.tabStops.empty() && level != levels.end(); ++level)
        resolved.tabStops = (*level)->paragraph.tabStops;
    take(resolved.bullet, own.bullet.visible, levels,
         [](const auto &l) { return l.paragraph.bullet.visible; });
    take(resolved.bulletCharacter, own.bullet.character, levels,
         [](const auto &l) { return l.paragraph.bullet.character; });
    take(resolved.bulletFont, own.bullet.font, levels,
         [](const auto &l) { return l.paragraph.bullet.font; });
    take(resolved.bulletSizePercent, own.bullet.sizePercent, levels,
         [](const auto &l) { return l.paragraph.bullet.sizePercent; });
    take(resolved.numbering, own.bullet.numbering, levels,
         [](const auto &l) { return l.paragraph.bullet.numbering; });
    take(resolved.numberingStart, own.bullet.numberingStart, levels,
         [](const auto &l) { return l.paragraph.bullet.numberingStart; });
    // A ColourRef has no unset optional, so it is gathered into a default value and kept only when
    // set. Left empty, the painter gives the bullet the first run's colour.
    ColourRef bulletColour;
    take(bulletColour, own.bullet.colour, levels,
         [](const auto &l) { return l.paragraph.bullet.colour; });
    if (bulletColour.isSet())
        resolved.bulletColour = bulletColour;
    return resolved;
}

ResolvedRun TextStyleResolver::run(const TextRun &run, int level) const
{
    const auto levels = chain(level);
    const CharProps &own = run.props;
    ResolvedRun resolved;
    take(resolved.font, own.font, levels, [](const auto &l) { return l.character.font; });
    take(resolved.eastAsianFont, own.eastAsianFont, levels,
         [](const auto &l) { return l.character.eastAsianFont; });
    take(resolved.symbolFont, own.symbolFont, levels,
         [](const auto &l) { return l.character.symbolFont; });
    take(resolved.size, own.size, levels, [](const auto &l) { return l.character.size; });
    take(resolved.bold, own.bold, levels, [](const auto &l) { return l.character.bold; });
    take(resolved.italic, own.italic, levels, [](const auto &l) { return l.character.italic; });
    take(resolved.underline, own.underline, levels,
         [](const auto &l) { return l.character.underline; });
    take(resolved.colour, own.colour, levels, [](const auto &l) { return l.character.colour; });
    take(resolved.position, own.position, levels,
         [](const auto &l) { return l.character.position; });
    take(resolved.capitals, own.capitals, levels,
         [](const auto &l) { return l.character.capitals; });
    take(resolved.shadow, own.shadow, levels, [](const auto &l) { return l.character.shadow; });
    return resolved;
}

} // namespace calvenne
