#pragma once

#include "ConverterState.h"
#include "SkippingSteps.h"

namespace calvenne::writers {

// Colours the recorded headings and rule lines in the chosen way.
void colourTitles(state::ConverterState &state, const SkippingSteps &steps, const QString &path);

// Single colour: centres each heading and rule-line paragraph and shades it
// with TitleColor. The first failure ends the pass.
void text21color(state::WordSession &session, const state::HeadingStyle &style);

// Gradient: centres the paragraphs and runs the text colour of each recorded
// character range from GradientColor1 toward GradientColor2.
void gradientTitles(state::ConverterState &state, const SkippingSteps &steps, const QString &path);

} // namespace calvenne::writers
