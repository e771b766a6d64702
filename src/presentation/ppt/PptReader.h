#pragma once

#include "DeckModel.h"

#include <QByteArray>

namespace calvenne::ppt {

// Reads a PowerPoint 97-2003 presentation (.ppt) from its bytes: the slides
// in slide-list order, each with its shapes and their texts. The format is
// recognised by content. Throws AutomationError, with a description a user
// can act on, for files that are encrypted, from PowerPoint 95 or older, not
// OLE2 compound files, or too damaged to read.
deck::DeckModel readPptDeck(const QByteArray &bytes);

} // namespace calvenne::ppt
