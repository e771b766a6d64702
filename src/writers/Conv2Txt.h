#pragma once

#include "ConverterState.h"

namespace calvenne::writers {

// The plain-text export: a heading and a rule of "#" per slide, the text of
// every shape, and the footer block, written to InputFolder + OutputStem +
// ".txt". Expects the presentation open and the output folder made.
void conv2txt(state::ConverterState &state, const QString &path);

} // namespace calvenne::writers
