#pragma once

#include "DeckBuilder.h"
#include "Ppt95Records.h"

#include <QByteArrayView>

#include <map>

namespace calvenne::ppt::ppt95 {

// The deck's pictures, kept in the environment as numbered entries, added
// to the deck: the deck's picture index by the number shapes name them by.
// Only metafiles are stored this way in the decks seen so far; an entry of
// another kind is left out, and shapes naming it draw nothing.
std::map<quint32, int> readPictures(QByteArrayView stream, const Record &environment,
                                    deck::DeckBuilder &builder);

} // namespace calvenne::ppt::ppt95
