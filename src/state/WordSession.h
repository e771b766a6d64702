#pragma once

#include "HeadingPositions.h"
#include "WordProcessor.h"

#include <memory>

namespace calvenne::state {

// The word processor of the current document; the document and the
// selection belong to it. Only the word-processor writer (and the window's
// start-up probe) use it.
struct WordSession {
    std::unique_ptr<calvenne::automation::WordApp> WordApp;
    calvenne::automation::WordDocument *WordDoc = nullptr;
    calvenne::automation::WordSelection *WordSelection = nullptr;
    HeadingPositions Titles;
};

} // namespace calvenne::state
