#pragma once

#include "DeckModel.h"

#include <optional>

namespace calvenne {

// An inherited value: this source's own when it sets one, else the next's.
template <typename T>
void inheritValue(std::optional<T> &own, const std::optional<T> &below)
{
    if (!own)
        own = below;
}

// Text properties are inherited value by value: what a level leaves unset
// comes from the level below it in the chain (the shape's list style, the
// layout's and master's placeholders, the master's text styles, the
// presentation's defaults).
void inheritLevel(TextStyleLevel &level, const TextStyleLevel &below);
void inheritLevels(ListStyle &levels, const ListStyle &below);

// The file keeps a paragraph's indent as the first line's offset from the
// left margin; the model keeps where the first line starts. Once a chain is
// complete, its levels and the paragraphs over it are turned into the
// model's convention.
ListStyle withModelIndents(ListStyle levels);
void useModelIndent(ParagraphProps &own, const TextStyleLevel &inherited);

} // namespace calvenne
