#pragma once

#include "HeadingPositions.h"
#include "WordProcessor.h"

#include <memory>

namespace calvenne::state {

// The word processor of the current document; the document and the
// selection belong to it. Only the word-processor writer (and the window's
// start-up probe) use it.
struct WordSession {
    std::unique_ptr<calvenne::WordApp> WordApp;
    calvenne::WordDocument *WordDoc = nullptr;
    calvenne::WordSelection *WordSelection = nullptr;
    HeadingPositions Titles;
};

} // namespace calvenne::state
