/*
 * Resolves a paragraph's or a run's formatting into complete values. Each inherit function fills
 * only what its first argument leaves unset from the second. Applying it level after level,
 * nearest first, therefore lets the nearest set value win. A resolver either walks the master's
 * text styles for a type, or reads a body's own inherited list style, which then replaces the
 * master's entirely. Whatever is still unset after the walk takes the defaults of the Resolved
 * structs.
 */
#include "TextStyleResolver.h"

#include "InheritedValue.h"

#include <algorithm>

namespace calvenne::deck {

namespace {

// The type whose styles a type takes what it does not set itself.
std::optional<TextType> baseOf(TextType type)
{
    // Types not listed give no base, so the chain ends there: CentreTitle walks CentreTitle,
    // Title, then Other.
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

// Calls `visit` on each level of a text's chain, nearest first. Walked, not
// collected: it runs for every paragraph and every run a slide draws.
template <typename Visit>
void visitChain(const TextStyles *styles, TextType type, const ListStyle *inherited, int level,
                Visit visit)
{
    // A negative level reads as level 0, and one past the last reads as the last.
    level = std::clamp(level, 0, kTextLevels - 1);
    // An inherited style is complete for its level, so only that one entry is visited. The
    // master's styles are ignored even when given.
    if (inherited) {
        visit((*inherited)[std::size_t(level)]);
        return;
    }
    if (!styles)
        return;
    // Each type's levels are visited from the paragraph's level down to 0 before moving to the
    // base type. A Body paragraph at level 2 visits Body 2, 1, 0, then Other 2, 1, 0.
    for (std::optional<TextType> each = type; each; each = baseOf(*each)) {
        // TextStyles is indexed by the type's enum value.
        const auto &levels = (*styles)[std::size_t(*each)];
        for (int l = level; l >= 0; --l)
            visit(levels[std::size_t(l)]);
    }
}

} // namespace

void inheritParagraph(ParagraphProps &own, const ParagraphProps &below)
{
    inheritValue(own.align, below.align);
    inheritValue(own.leftMargin, below.leftMargin);
    inheritValue(own.indent, below.indent);
    inheritValue(own.lineSpacing, below.lineSpacing);
    inheritValue(own.spaceBefore, below.spaceBefore);
    inheritValue(own.spaceAfter, below.spaceAfter);
    inheritValue(own.defaultTabSize, below.defaultTabSize);
    // Tab stops are replaced as a list, not merged: a single own stop hides all of the lower
    // level's stops.
    if (own.tabStops.empty())
        own.tabStops = below.tabStops;
    inheritValue(own.bullet.visible, below.bullet.visible);
    inheritValue(own.bullet.character, below.bullet.character);
    inheritValue(own.bullet.font, below.bullet.font);
    inheritValue(own.bullet.colour, below.bullet.colour);
    inheritValue(own.bullet.sizePercent, below.bullet.sizePercent);
    inheritValue(own.bullet.numbering, below.bullet.numbering);
    inheritValue(own.bullet.numberingStart, below.bullet.numberingStart);
}

void inheritCharacter(CharProps &own, const CharProps &below)
{
    inheritValue(own.font, below.font);
    inheritValue(own.eastAsianFont, below.eastAsianFont);
    inheritValue(own.symbolFont, below.symbolFont);
    inheritValue(own.size, below.size);
    inheritValue(own.bold, below.bold);
    inheritValue(own.italic, below.italic);
    inheritValue(own.underline, below.underline);
    inheritValue(own.colour, below.colour);
    inheritValue(own.position, below.position);
    inheritValue(own.capitals, below.capitals);
    inheritValue(own.shadow, below.shadow);
    inheritValue(own.filled, below.filled);
    inheritValue(own.outlineColour, below.outlineColour);
    inheritValue(own.outlineWidth, below.outlineWidth);
}

void inheritLevel(TextStyleLevel &level, const TextStyleLevel &below)
{
    inheritParagraph(level.paragraph, below.paragraph);
    inheritCharacter(level.character, below.character);
}

// Each level inherits only from the same index of `below`.
void inheritLevels(ListStyle &levels, const ListStyle &below)
{
    for (std::size_t i = 0; i < levels.size(); ++i)
        inheritLevel(levels[i], below[i]);
}

TextStyleResolver::TextStyleResolver(const TextStyles *masterStyles, TextType type)
    : m_styles(masterStyles), m_type(type)
{
}

TextStyleResolver::TextStyleResolver(const TextStyles *masterStyles, const TextBody &body)
    : m_styles(masterStyles), m_type(body.type), m_inherited(body.inheritedStyle.get())
{
}

ResolvedParagraph TextStyleResolver::paragraph(const Paragraph &paragraph) const
{
    // The inheritance fills a local copy, so the paragraph in the model keeps only what was read
    // for it.
    ParagraphProps props = paragraph.props;
    visitChain(m_styles, m_type, m_inherited, paragraph.level,
               [&](const TextStyleLevel &level) { inheritParagraph(props, level.paragraph); });
    ResolvedParagraph resolved;
    // value_or with the fresh struct's own member keeps that member's default whenever nothing in
    // the chain set the value.
    resolved.align = props.align.value_or(resolved.align);
    resolved.leftMargin = props.leftMargin.value_or(resolved.leftMargin);
    resolved.indent = props.indent.value_or(resolved.indent);
    resolved.lineSpacing = props.lineSpacing.value_or(resolved.lineSpacing);
    resolved.spaceBefore = props.spaceBefore.value_or(resolved.spaceBefore);
    resolved.spaceAfter = props.spaceAfter.value_or(resolved.spaceAfter);
    resolved.defaultTabSize = props.defaultTabSize.value_or(resolved.defaultTabSize);
    // The copy is not used again, so its tab stops can be moved rather than copied.
    resolved.tabStops = std::move(props.tabStops);
    const Bullet &bullet = props.bullet;
    resolved.bullet = bullet.visible.value_or(resolved.bullet);
    resolved.bulletCharacter = bullet.character.value_or(resolved.bulletCharacter);
    resolved.bulletFont = bullet.font.value_or(resolved.bulletFont);
    resolved.bulletSizePercent = bullet.sizePercent.value_or(resolved.bulletSizePercent);
    resolved.numbering = bullet.numbering.value_or(resolved.numbering);
    resolved.numberingStart = bullet.numberingStart.value_or(resolved.numberingStart);
    // A colour that names nothing leaves the bullet in its text's colour.
    if (bullet.colour && bullet.colour->isSet())
        resolved.bulletColour = bullet.colour;
    return resolved;
}

ResolvedRun TextStyleResolver::run(const TextRun &run, int level) const
{
    // The inheritance fills a copy, as for paragraphs, so the run in the model stays as read.
    CharProps props = run.props;
    visitChain(m_styles, m_type, m_inherited, level,
               [&](const TextStyleLevel &style) { inheritCharacter(props, style.character); });
    ResolvedRun resolved;
    resolved.font = props.font.value_or(resolved.font);
    resolved.eastAsianFont = props.eastAsianFont.value_or(resolved.eastAsianFont);
    resolved.symbolFont = props.symbolFont.value_or(resolved.symbolFont);
    resolved.size = props.size.value_or(resolved.size);
    resolved.bold = props.bold.value_or(resolved.bold);
    resolved.italic = props.italic.value_or(resolved.italic);
    resolved.underline = props.underline.value_or(resolved.underline);
    resolved.colour = props.colour.value_or(resolved.colour);
    resolved.position = props.position.value_or(resolved.position);
    resolved.capitals = props.capitals.value_or(resolved.capitals);
    resolved.shadow = props.shadow.value_or(resolved.shadow);
    resolved.filled = props.filled.value_or(resolved.filled);
    // Copied as an optional with no default: left unset, the letters get no outline.
    resolved.outlineColour = props.outlineColour;
    resolved.outlineWidth = props.outlineWidth.value_or(resolved.outlineWidth);
    return resolved;
}

} // namespace calvenne::deck
