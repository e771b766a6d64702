#pragma once

#include "ConverterState.h"

namespace calvenne::writers {

// The word-processor writer: composes a document from the slide text,
// colours its headings, gives it a page header and footer and saves it in
// the format of state.TargetType.
void conv2other(state::ConverterState &state, const QString &path);

} // namespace calvenne::writers
