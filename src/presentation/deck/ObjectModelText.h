#pragma once

#include "DeckModel.h"

#include <optional>

namespace calvenne::deck {

// What the object model's Shapes(j).TextFrame.TextRange.Text gives for a
// shape of the model on the slide numbered `slideNumber`; nothing when the
// shape has no text frame.
//
// A text frame gives its paragraphs separated by U+000D (none after the
// last), line breaks as U+000B, and a slide-number field as the number. A
// group or a table gives the texts of its members (z-order; cells row by
// row, whatever order they were stored in) joined by U+000D, leaving out
// members with empty text; it has a (blank) text frame when any member has
// one.
std::optional<QString> objectModelText(const ShapeModel &shape, int slideNumber);

// The text of one text frame, as above.
QString objectModelText(const TextBody &body, int slideNumber);

} // namespace calvenne::deck
