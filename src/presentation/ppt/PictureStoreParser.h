#pragma once

#include "PptRecord.h"

#include <QByteArray>

#include <vector>

namespace calvenne::deck {
class DeckBuilder;
}

namespace calvenne::ppt {

// Reads the picture store: the BSE records of the document's drawing group,
// each naming a blip kept in the Pictures stream (or inside the BSE). Gives,
// for each BSE in order (a shape's blip index counts them from 1), the
// deck's picture index, or -1 for a blip that cannot be read.
class PictureStoreParser {
public:
    static std::vector<int> parse(QByteArrayView stream, const PptRecord &document,
                                  const QByteArray &picturesStream, deck::DeckBuilder &builder);
};

} // namespace calvenne::ppt
