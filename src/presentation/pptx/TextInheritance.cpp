/*
 * Completes text properties field by field from the level below, and turns indents into the
 * model's convention. Inheritance only fills unset fields, so calling it again with the same level
 * below changes nothing.
 */
#include "TextInheritance.h"

namespace calvenne {

namespace {

void inheritParagraph(ParagraphProps &own, const ParagraphProps &below)
{
    inheritValue(own.align, below.align);
    inheritValue(own.leftMargin, below.leftMargin);
    inheritValue(own.indent, below.indent);
    inheritValue(own.lineSpacing, below.lineSpacing);
    inheritValue(own.spaceBefore, below.spaceBefore);
    inheritValue(own.spaceAfter, below.spaceAfter);
    inheritValue(own.defaultTabSize, below.defaultTabSize);
    // Tab stops inherit as a whole list. A level with any stops of its own keeps only those, and
    // none are merged in from below.
    if (own.tabStops.empty())
        own.tabStops = below.tabStops;
    // Bullet fields inherit one by one, so a level that sets only the bullet colour still takes
    // the character and font from below.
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
    inheritValue(own.size, below.size);
    inheritValue(own.bold, below.bold);
    inheritValue(own.italic, below.italic);
    inheritValue(own.underline, below.underline);
    inheritValue(own.colour, below.colour);
    inheritValue(own.position, below.position);
    inheritValue(own.capitals, below.capitals);
}

} // namespace

void inheritLevel(TextStyleLevel &level, const TextStyleLevel &below)
{
    inheritParagraph(level.paragraph, below.paragraph);
    inheritCharacter(level.character, below.character);
}

void inheritLevels(ListStyle &levels, const ListStyle &below)
{
    // Levels pair by index, and both lists are of the same type and size.
    for (std::size_t i = 0; i < levels.size(); ++i)
        inheritLevel(levels[i], below[i]);
}

ListStyle withModelIndents(ListStyle levels)
{
    for (TextStyleLevel &level : levels) {
        ParagraphProps &props = level.paragraph;
        // For example, a marL of 457200 with an indent of -457200 gives an indent of 0: the first
        // line starts at the left edge. A level with neither value set stays unset, so it keeps
        // inheriting.
        if (props.leftMargin || props.indent)
            props.indent = props.leftMargin.value_or(0) + props.indent.value_or(0);
    }
    return levels;
}

void useModelIndent(ParagraphProps &own, const TextStyleLevel &inherited)
{
    // A paragraph that sets neither value keeps the already converted values of the chain it
    // inherits.
    if (!own.leftMargin && !own.indent)
        return;
    // A value the paragraph lacks comes from the inherited level, which is still in the file's
    // convention. For example, an own marL of 914400 over an inherited indent of -342900 gives
    // margin 914400 and indent 571500.
    const double margin = own.leftMargin.value_or(inherited.paragraph.leftMargin.value_or(0));
    const double offset = own.indent.value_or(inherited.paragraph.indent.value_or(0));
    own.leftMargin = margin;
    own.indent = margin + offset;
}

} // namespace calvenne
