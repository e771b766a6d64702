/*
 * Converts indents kept as an offset from the margin into the absolute start of the first line.
 */
#include "ModelIndents.h"

namespace calvenne::pptx {

deck::ListStyle withModelIndents(deck::ListStyle levels)
{
    for (deck::TextStyleLevel &level : levels) {
        deck::ParagraphProps &props = level.paragraph;
        if (props.leftMargin || props.indent)
            props.indent = props.leftMargin.value_or(0) + props.indent.value_or(0);
    }
    return levels;
}

void useModelIndent(deck::ParagraphProps &own, const deck::TextStyleLevel &inherited)
{
    if (!own.leftMargin && !own.indent)
        return;
    // Own values win over inherited ones, so a paragraph that sets only its indent still adds the
    // inherited margin.
    const double margin = own.leftMargin.value_or(inherited.paragraph.leftMargin.value_or(0));
    const double offset = own.indent.value_or(inherited.paragraph.indent.value_or(0));
    own.leftMargin = margin;
    own.indent = margin + offset;
}

} // namespace calvenne::pptx
