#pragma once

#include "DeckModel.h"
#include "PlayedPicture.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QSize>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace calvenne::render {

// Decodes the deck's pictures on first use and keeps them for the slides
// after: masters and logos repeat on every slide. Pictures that cannot be
// decoded, or would decode to more pixels than DeckLimits allows, come back
// null, are left out of the drawing and are noted on standard error (the
// worker's log), once a deck each, as are metafiles cut short by their
// PlayBudget. A picture that cannot be drawn for want
// of memory throws std::bad_alloc, failing the slide, rather than leaving it
// out unnoticed.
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
// What it keeps and what is being decoded together stay within a budget of
// bytes: what has gone longest unused goes first (the pictures of slides
// drawn already; those on every slide stay), and a picture waits to be
// decoded while others being decoded would take it beyond the budget. One
// picture alone may go beyond it, and is then not kept. A deck of many large
// pictures so takes the memory of a few, however many threads draw it.
//
// Slides of one deck may be drawn on several threads at once: the cache
// locks itself, and a picture is made once; a thread that asks for one
// another thread is making waits for it.
class PictureCache {
public:
    static constexpr qint64 kDefaultBudget = qint64(256) << 20;

    explicit PictureCache(qint64 budgetBytes = kDefaultBudget);

    QImage image(const deck::DeckModel &deck, int picture, QSize drawn = {});
    // What `draw` draws, drawn on the first call with `key` for this deck
    // (or again once the budget has pushed it out).
    QImage drawing(const deck::DeckModel &deck, const QByteArray &key,
                   const std::function<QImage()> &draw);
    // Plays a metafile straight `onto` a painter, as it would be played into
    // a picture for `drawn`; false, drawing nothing, for a picture that is no
    // metafile. Nothing is kept.
    bool paintMetafile(const PlayOnto &onto, const deck::DeckModel &deck, int picture, QSize drawn);
    // Forgets every picture: a deck that is done with. (A new deck may come
    // at the address of one that has gone, so the address alone cannot say.)
    void clear();

private:
    // `making`: the bytes drawing it may take at most, held against the
    // budget while it is drawn.
    QImage made(const deck::DeckModel &deck, const QByteArray &key, qint64 making,
                const std::function<QImage()> &draw);
    void switchTo(const deck::DeckModel &deck);
    void keepWithinBudget();
    QSize ownSize(const deck::PictureData &data, int picture);
    QSize decodedSize(const deck::PictureData &data, int picture, QSize drawn);
    qint64 bytesToMake(const deck::PictureData &data, int picture, QSize size);
    QImage make(const deck::PictureData &data, int picture, QSize size);
    // Into a picture of `size`, or onto `onto` (then null).
    QImage playMetafile(const deck::PictureData &data, int picture, QSize size,
                        const PlayOnto *onto);
    // Says on standard error what became of a picture, once a deck.
    void note(int picture, const QString &what);

    const qint64 m_budget;
    std::mutex m_lock;
    std::condition_variable m_madeOne;
    const deck::DeckModel *m_deck = nullptr;
    QHash<int, QSize> m_ownSizes;            // bitmaps' sizes, read once from their headers
    QHash<int, QImage::Format> m_ownFormats; // and what they decode to
    QCache<QByteArray, QImage> m_made;       // costs are bytes
    QSet<QByteArray> m_making;               // under way on some thread
    qint64 m_makingBytes = 0;
    QSet<int> m_noted; // pictures left out and said so
};

} // namespace calvenne::render
