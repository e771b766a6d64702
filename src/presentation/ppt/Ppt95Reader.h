#pragma once

#include "DeckModel.h"

#include <QByteArrayView>

namespace calvenne::ppt {

// PowerPoint 95 keeps its document stream in records with a 16-byte header
// (type, instance, length, reference: four 32-bit words) and draws with its
// own shape records rather than Office drawing ones. This reads the slides
// and masters of such a stream: colour schemes, backgrounds, rectangles,
// ellipses, lines, metafile pictures and formatted text. Freeforms and
// bullets are not read.

// Whether a document stream is laid out in the older records.
bool isPpt95Stream(QByteArrayView stream);

// The deck the stream holds; throws AutomationError when it is damaged.
deck::DeckModel readPpt95Deck(QByteArrayView stream);

} // namespace calvenne::ppt
