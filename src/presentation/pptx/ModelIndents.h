#pragma once

#include "DeckModel.h"

namespace calvenne::pptx {

// The file keeps a paragraph's indent as the first line's offset from the
// left margin; the model keeps where the first line starts. Once a chain is
// complete, its levels and the paragraphs over it are turned into the
// model's convention.
deck::ListStyle withModelIndents(deck::ListStyle levels);
void useModelIndent(deck::ParagraphProps &own, const deck::TextStyleLevel &inherited);

} // namespace calvenne::pptx
