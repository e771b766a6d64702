#pragma once

#include "DeckModel.h"

#include <QByteArray>

namespace calvenne::pptx {

// Reads an Office Open XML presentation (.pptx, .pptm, .ppsx, ...) from its
// bytes: the slides in show order and the shapes of each in z-order, with
// their text. Throws AutomationError, with a description fit to show the
// user, for input that is not a ZIP package, an encrypted package, a package
// whose parts are missing, oversized or not well-formed, or one that is not
// a presentation.
deck::DeckModel readPptxDeck(const QByteArray &bytes);

} // namespace calvenne::pptx
