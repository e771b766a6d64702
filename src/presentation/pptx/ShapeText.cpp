/*
 * Merges a text frame's own settings and list-style levels with what it inherits, then applies the
 * result to the frame's parsed body. inheritText builds the InheritedText first, and
 * finishTextBody takes it afterwards to set frame settings, paragraph indents and the shared
 * levels on the body.
 */
#include "ShapeText.h"

#include "ModelIndents.h"
#include "TextStyleResolver.h"

namespace calvenne::pptx {

InheritedText inheritText(const BodyProps &ownBody, const std::optional<deck::ListStyle> &ownLevels,
                          const std::optional<deck::TextStyleLevel> &styleFont,
                          const BodyProps *parentBody, const deck::ListStyle &below,
                          const std::shared_ptr<const deck::ListStyle> &belowModel)
{
    InheritedText inherited;
    inherited.body = ownBody;
    if (parentBody)
        inherited.body.inheritFrom(*parentBody);
    // With neither its own levels nor a style font, the frame reuses the levels below and their
    // existing model pointer, so no new model copy is built.
    if (!ownLevels && !styleFont) {
        inherited.levels = below;
        inherited.modelLevels = belowModel;
        return inherited;
    }
    inherited.levels = ownLevels.value_or(deck::ListStyle{});
    if (styleFont) {
        // The style font is merged into every own level before the levels below fill in what
        // remains. So the order is own level, then style font, then base.
        for (deck::TextStyleLevel &level : inherited.levels)
            inheritLevel(level, *styleFont);
    }
    inheritLevels(inherited.levels, below);
    inherited.modelLevels =
        std::make_shared<const deck::ListStyle>(withModelIndents(inherited.levels));
    return inherited;
}

deck::TextBody finishTextBody(deck::TextBody body, const InheritedText &inherited)
{
    inherited.body.applyTo(body);
    for (deck::Paragraph &paragraph : body.paragraphs) {
        // An out-of-range paragraph level is clamped: a level past the last uses the last level,
        // and -1 uses level 0.
        const int level = std::clamp(paragraph.level, 0, deck::kTextLevels - 1);
        useModelIndent(paragraph.props, inherited.levels[std::size_t(level)]);
    }
    body.inheritedStyle = inherited.modelLevels;
    body.spacingInFontSizes = true;
    return body;
}

} // namespace calvenne::pptx
