#pragma once

#include <QRandomGenerator>

namespace calvenne::window {

// The progress bar's theme for this start: one of the nine fixed themes, each
// as likely as the others.
int startupTheme(QRandomGenerator &random);

} // namespace calvenne::window
