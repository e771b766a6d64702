#pragma once

#include "ConversionRequest.h"
#include "OutputTarget.h"
#include "SkippingSteps.h"
#include "WordSession.h"

namespace calvenne::writers {

// The target table's row of a word-processor keyword; nullptr for a keyword
// the word processor does not save.
const state::TargetType *wordSaveFormatFor(const QString &keyword);

// Saves WordDoc under InputFolder + OutputStem + the keyword's ending, marks
// the document and the templates saved, closes the document and quits the
// word processor. A failed save fails the presentation, after the word
// processor has been shut down.
void saveAndCloseWordDocument(const state::OutputTarget &target, state::WordSession &session,
                              const SkippingSteps &steps);

// Shuts the word processor down after a failure, without saving anything.
void abandonWordDocument(state::WordSession &session) noexcept;

} // namespace calvenne::writers
