#include "ShapeText.h"

#include "ModelIndents.h"
#include "TextStyleResolver.h"

namespace calvenne {

InheritedText inheritText(const BodyProps &ownBody, const std::optional<ListStyle> &ownLevels,
                          const std::optional<TextStyleLevel> &styleFont,
                          const BodyProps *parentBody, const ListStyle &below,
                          const std::shared_ptr<const ListStyle> &belowModel)
{
    InheritedText inherited;
    inherited.body = ownBody;
    if (parentBody)
        inherited.body.inheritFrom(*parentBody);
    if (!ownLevels && !styleFont) {
        inherited.levels = below;
        inherited.modelLevels = belowModel;
        return inherited;
    }
    inherited.levels = ownLevels.value_or(ListStyle{});
    if (styleFont) {
        for (TextStyleLevel &level : inherited.levels)
            inheritLevel(level, *styleFont);
    }
    inheritLevels(inherited.levels, below);
    inherited.modelLevels = std::make_shared<const ListStyle>(withModelIndents(inherited.levels));
    return inherited;
}

TextBody finishTextBody(TextBody body, const InheritedText &inherited)
{
    inherited.body.applyTo(body);
    for (Paragraph &paragraph : body.paragraphs) {
        const int level = std::clamp(paragraph.level, 0, kTextLevels - 1);
        useModelIndent(paragraph.props, inherited.levels[std::size_t(level)]);
    }
    body.inheritedStyle = inherited.modelLevels;
    return body;
}

} // namespace calvenne
