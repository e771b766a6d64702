#pragma once

#include "DeckModel.h"
#include "TextPropsParser.h"

#include <memory>
#include <optional>

namespace calvenne::pptx {

// A text frame's settings and levels with what it inherits taken in.
struct InheritedText {
    BodyProps body;
    deck::ListStyle levels;                             // indents as the file keeps them
    std::shared_ptr<const deck::ListStyle> modelLevels; // the same for the model
};

// The chain of one text frame: its own list style and the font of its
// shape style over the levels below (a placeholder's, or a base of the
// master); its own frame settings over those of `parentBody`. Levels
// below are shared with the model when the frame adds nothing of its own.
InheritedText inheritText(const BodyProps &ownBody, const std::optional<deck::ListStyle> &ownLevels,
                          const std::optional<deck::TextStyleLevel> &styleFont,
                          const BodyProps *parentBody, const deck::ListStyle &below,
                          const std::shared_ptr<const deck::ListStyle> &belowModel);

// The text frame as the model keeps it: frame settings applied, the
// paragraphs' indents in the model's convention, the inherited levels set.
deck::TextBody finishTextBody(deck::TextBody body, const InheritedText &inherited);

} // namespace calvenne::pptx
