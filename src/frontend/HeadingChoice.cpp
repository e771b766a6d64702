#include "HeadingChoice.h"

namespace calvenne {

HeadingChoice HeadingChoice::initial()
{
    const ConverterState fresh;
    return {fresh.Headings, fresh.TitleColor, fresh.GradientColor1, fresh.GradientColor2};
}

void HeadingChoice::applyTo(ConverterState &state) const
{
    state.Headings = headings;
    state.TitleColor = title;
    state.GradientColor1 = gradientFrom;
    state.GradientColor2 = gradientTo;
}

} // namespace calvenne
