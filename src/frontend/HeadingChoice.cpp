/*
 * Copies heading colours between a HeadingChoice and a HeadingStyle: initial reads a default-built
 * style's four values, and applyTo writes them back.
 */
#include "HeadingChoice.h"

namespace calvenne::frontend {

HeadingChoice HeadingChoice::initial()
{
    const state::HeadingStyle fresh;
    return {fresh.Headings, fresh.TitleColor, fresh.GradientColor1, fresh.GradientColor2};
}

void HeadingChoice::applyTo(state::HeadingStyle &style) const
{
    style.Headings = headings;
    style.TitleColor = title;
    style.GradientColor1 = gradientFrom;
    style.GradientColor2 = gradientTo;
}

} // namespace calvenne::frontend
