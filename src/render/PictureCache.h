#pragma once

#include "DeckModel.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QSize>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace calvenne {

// Decodes the deck's pictures on first use and keeps them for the slides
// after: masters and logos repeat on every slide. Pictures that cannot be
// decoded, or would decode to more pixels than DeckLimits allows, come back
// null and are left out of the drawing.
//
// Given the size in pixels the whole picture covers where it is drawn, a
// metafile is played at that size (at most 2048 a side) and a bitmap at
// least twice as large each way is decoded at it: a photograph taken at
// 4000 x 3000 is mostly drawn a few hundred pixels wide, and a metafile
// played larger than drawn is only scaled down again. Without it, a picture
// comes at its own size.
//
// It also keeps other drawings a deck repeats on many slides (a master's
// background), under a key of the caller's.
//
// Slides of one deck may be drawn on several threads at once: the cache
// locks itself, and a picture is made once; a thread that asks for one
// another thread is making waits for it.
class PictureCache {
public:
    QImage image(const DeckModel &deck, int picture, QSize drawn = {});
    // What `draw` draws, drawn on the first call with `key` for this deck.
    QImage drawing(const DeckModel &deck, const QByteArray &key,
                   const std::function<QImage()> &draw);
    // Forgets every picture: a deck that is done with. (A new deck may come
    // at the address of one that has gone, so the address alone cannot say.)
    void clear();

private:
    void switchTo(const DeckModel &deck);
    QSize decodedSize(const PictureData &data, int picture, QSize drawn);

    std::mutex m_lock;
    std::condition_variable m_madeOne;
    const DeckModel *m_deck = nullptr;
    QHash<int, QSize> m_ownSizes;   // bitmaps' sizes, read once from their headers
    QHash<QByteArray, QImage> m_made;
    QSet<QByteArray> m_making;       // under way on some thread
};

} // namespace calvenne
