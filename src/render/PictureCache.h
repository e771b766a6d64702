#pragma once

#include "DeckModel.h"

#include <QHash>
#include <QImage>

namespace calvenne {

// Decodes the deck's pictures on first use and keeps them for the slides
// after: masters and logos repeat on every slide. Pictures that cannot be
// decoded, or would decode to more pixels than DeckLimits allows, come back
// null and are left out of the drawing.
class PictureCache {
public:
    const QImage &image(const DeckModel &deck, int picture);

private:
    static QImage decode(const PictureData &picture);

    const DeckModel *m_deck = nullptr;
    QHash<int, QImage> m_images;
};

} // namespace calvenne
