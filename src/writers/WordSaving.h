#pragma once

#include "ConverterState.h"
#include "SkippingSteps.h"

#include <cstdint>
#include <optional>

namespace calvenne {

// One row of the saving table: a target keyword, the ending of its file
// name and the format number given to SaveAs (none: the default format).
struct WordSaveFormat {
    const char *keyword;
    const char *ending;
    std::optional<std::int16_t> format;
};

// The row of a keyword; empty for a keyword the word processor does not save.
std::optional<WordSaveFormat> wordSaveFormatFor(const QString &keyword);

// Saves WordDoc under InputFolder + OutputStem + the keyword's ending, marks
// the document and the templates saved, closes the document and quits the
// word processor. A failed save fails the presentation, after the word
// processor has been shut down.
void saveAndCloseWordDocument(ConverterState &state, const SkippingSteps &steps);

// Shuts the word processor down after a failure, without saving anything.
void abandonWordDocument(ConverterState &state) noexcept;

} // namespace calvenne
