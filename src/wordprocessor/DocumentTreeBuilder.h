#pragma once

#include "DocumentModel.h"
#include "DocumentTree.h"

namespace calvenne::wordprocessor {

// Turns the model's flat text and runs into the tree the savers render.
class DocumentTreeBuilder {
public:
    static DocumentTree build(const DocumentModel &model);

private:
    static StoryNode buildStory(const HeaderFooterStory &story);
};

} // namespace calvenne::wordprocessor
