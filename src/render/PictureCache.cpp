#include "PictureCache.h"

#include "DeckBuilder.h"
#include "DibImage.h"
#include "EmfPlayer.h"
#include "PictPlayer.h"
#include "PictureReader.h"
#include "PlayedPicture.h"
#include "WmfPlayer.h"

#include <QDebug>

#include <zlib.h>

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

namespace calvenne::render {

namespace {

bool isMetafile(const deck::PictureData &picture)
{
    return picture.format == deck::PictureData::Format::Wmf
           || picture.format == deck::PictureData::Format::Emf
           || picture.format == deck::PictureData::Format::Pict;
}

// A metafile as stored, unpacked when the file deflated it; nothing when it
// does not unpack to the size it claims, within DeckLimits.
QByteArray unpacked(const deck::PictureData &picture)
{
    if (!picture.deflated)
        return picture.bytes;
    if (picture.unpackedSize == 0 || picture.unpackedSize > deck::DeckLimits::kMaxMetafileBytes)
        return {};
    QByteArray bytes(qsizetype(picture.unpackedSize), Qt::Uninitialized);
    uLongf size = picture.unpackedSize;
    if (uncompress(reinterpret_cast<Bytef *>(bytes.data()), &size,
                   reinterpret_cast<const Bytef *>(picture.bytes.constData()),
                   uLong(picture.bytes.size()))
        != Z_OK)
        return {};
    bytes.truncate(qsizetype(size));
    return bytes;
}

// The reader a bitmap is read with, and the bytes it reads; nothing for a
// picture that is no bitmap (metafiles and QuickDraw pictures have their
// own players).
struct Readable {
    QByteArray format;
    QByteArray bytes;
};

Readable readable(const deck::PictureData &picture)
{
    switch (picture.format) {
    case deck::PictureData::Format::Png: return {"png", picture.bytes};
    case deck::PictureData::Format::Jpeg: return {"jpeg", picture.bytes};
    case deck::PictureData::Format::Tiff: return {"tiff", picture.bytes};
    case deck::PictureData::Format::Gif: return {"gif", picture.bytes};
    case deck::PictureData::Format::Dib: return {"bmp", bmpFileOfDib(picture.bytes)};
    default: return {};
    }
}

// A picture in one of the two formats QPainter draws from directly. Any other
// is converted on every draw, and a master's picture is drawn on every slide.
// Converted in place where the pixel keeps its size (a PNG with an alpha
// channel, premultiplied): no second picture to allocate and fill.
QImage paintable(QImage image)
{
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.isNull() || image.format() == format)
        return image;
    image.convertTo(format);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

// Plays a metafile with the player of its format; nothing when it cannot be
// read.
std::optional<QImage> played(const deck::PictureData &data, const QByteArray &bytes, QSize size,
                             const PlayOnto *onto, bool *cutShort)
{
    using Format = deck::PictureData::Format;
    if (onto) {
        const bool read =
            data.format == Format::Wmf   ? WmfPlayer::paint(*onto, bytes, size, cutShort)
            : data.format == Format::Emf ? EmfPlayer::paint(*onto, bytes, size, cutShort)
                                         : PictPlayer::paint(*onto, bytes, size, cutShort);
        return read ? std::optional<QImage>(QImage()) : std::nullopt;
    }
    const QImage image = data.format == Format::Wmf   ? WmfPlayer::render(bytes, size, cutShort)
                         : data.format == Format::Emf ? EmfPlayer::render(bytes, size, cutShort)
                                                      : PictPlayer::render(bytes, size, cutShort);
    return image.isNull() ? std::nullopt : std::optional<QImage>(image);
}

qint64 pixels(QSize size)
{
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

// A pixel of `format`; a format the header does not tell takes the widest a
// reader decodes to (16-bit RGBA).
qint64 bytesPerPixel(QImage::Format format)
{
    constexpr int kWidest = 8;
    if (format == QImage::Format_Invalid)
        return kWidest;
    return std::clamp(QImage::toPixelFormat(format).bitsPerPixel() / 8, 1, kWidest);
}

} // namespace

PictureCache::PictureCache(qint64 budgetBytes) : m_budget(budgetBytes)
{
    keepWithinBudget();
}

QSize PictureCache::ownSize(const deck::PictureData &data, int picture)
{
    auto own = m_ownSizes.find(picture);
    if (own == m_ownSizes.end()) {
        const Readable bitmap = readable(data);
        PictureReader reader(bitmap.bytes, bitmap.format);
        own = m_ownSizes.insert(picture, bitmap.bytes.isEmpty() ? QSize() : reader.size());
        m_ownFormats.insert(picture,
                            own->isValid() ? reader.imageFormat() : QImage::Format_Invalid);
    }
    return *own;
}

QSize PictureCache::decodedSize(const deck::PictureData &data, int picture, QSize drawn)
{
    if (!drawn.isValid() || drawn.isEmpty())
        return {};
    if (isMetafile(data)) {
        constexpr QSize kLargest(kMaxPlayedSide, kMaxPlayedSide);
        return drawn.scaled(drawn.boundedTo(kLargest), Qt::KeepAspectRatio);
    }
    const QSize own = ownSize(data, picture);
    if (own.width() >= 2 * drawn.width() && own.height() >= 2 * drawn.height())
        return drawn;
    return {};
}

// Decoding holds the picture as the reader decodes it, a copy of it while
// it is scaled (most readers decode whole, then scale) and, scaled or in a
// format QPainter does not draw from, what is kept; a metafile is played
// onto a picture of its size.
qint64 PictureCache::bytesToMake(const deck::PictureData &data, int picture, QSize size)
{
    if (isMetafile(data))
        return size.isValid() ? pixels(size) * 4 : pixels({kMaxPlayedSide, kMaxPlayedSide}) * 4;
    const QSize own = ownSize(data, picture);
    if (pixels(own) > deck::DeckLimits::kMaxPicturePixels)
        return 0;
    const QImage::Format decoded = m_ownFormats.value(picture);
    const bool copied =
        size.isValid()
        || (decoded != QImage::Format_RGB32 && decoded != QImage::Format_ARGB32_Premultiplied);
    const qint64 kept = copied ? pixels(size.isValid() ? size : own) * 4 : 0;
    const qint64 whole = pixels(own) * bytesPerPixel(decoded);
    return whole * (size.isValid() ? 2 : 1) + kept;
}

void PictureCache::note(int picture, const QString &what)
{
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        if (m_noted.contains(picture))
            return;
        m_noted.insert(picture);
    }
    qWarning().noquote()
        << QStringLiteral("calvenne: picture %1 of the deck %2.").arg(picture + 1).arg(what);
}

QImage PictureCache::playMetafile(const deck::PictureData &data, int picture, QSize size,
                                  const PlayOnto *onto)
{
    const QByteArray bytes = unpacked(data);
    if (bytes.isEmpty()) {
        note(picture, QStringLiteral("is left out: its metafile is empty, damaged or "
                                     "unpacks to more than %1 bytes")
                          .arg(deck::DeckLimits::kMaxMetafileBytes));
        return {};
    }
    bool cutShort = false;
    std::optional<QImage> image = played(data, bytes, size, onto, &cutShort);
    if (!image)
        note(picture, QStringLiteral("is left out: its drawing cannot be read"));
    else if (cutShort)
        note(picture, QStringLiteral("is drawn in part: playing all its metafile would take "
                                     "longer than a picture may"));
    return paintable(image ? std::move(*image) : QImage());
}

bool PictureCache::paintMetafile(const PlayOnto &onto, const deck::DeckModel &deck, int picture,
                                 QSize drawn)
{
    if (picture < 0 || picture >= int(deck.pictures.size()))
        return false;
    const deck::PictureData &data = deck.pictures[std::size_t(picture)];
    if (!isMetafile(data))
        return false;
    QSize size;
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        switchTo(deck);
        size = decodedSize(data, picture, drawn);
    }
    playMetafile(data, picture, size, &onto);
    return true;
}

QImage PictureCache::make(const deck::PictureData &data, int picture, QSize size)
{
    if (isMetafile(data))
        return playMetafile(data, picture, size, nullptr);
    const Readable bitmap = readable(data);
    if (bitmap.bytes.isEmpty()) {
        note(picture, bitmap.format.isEmpty()
                          ? QStringLiteral("is left out: it is in a format we do not draw")
                          : QStringLiteral("is left out: it cannot be read as %1")
                                .arg(QLatin1String(bitmap.format)));
        return {};
    }
    PictureReader reader(bitmap.bytes, bitmap.format);
    const QSize own = reader.size();
    if (pixels(own) > deck::DeckLimits::kMaxPicturePixels) {
        note(picture, QStringLiteral("is left out: it has %1 x %2 pixels, more than the %3 "
                                     "a picture may have")
                          .arg(own.width())
                          .arg(own.height())
                          .arg(deck::DeckLimits::kMaxPicturePixels));
        return {};
    }
    QImage image = own.isValid() ? reader.read(size) : QImage();
    if (image.isNull())
        note(picture, QStringLiteral("is left out: it cannot be read as %1")
                          .arg(QLatin1String(bitmap.format)));
    return paintable(std::move(image));
}

void PictureCache::clear()
{
    const std::lock_guard<std::mutex> locked(m_lock);
    m_deck = nullptr;
    m_made.clear();
    m_ownSizes.clear();
    m_ownFormats.clear();
    m_noted.clear();
}

void PictureCache::switchTo(const deck::DeckModel &deck)
{
    if (m_deck == &deck)
        return;
    m_made.clear();
    m_ownSizes.clear();
    m_ownFormats.clear();
    m_noted.clear();
    m_deck = &deck;
}

void PictureCache::keepWithinBudget()
{
    m_made.setMaxCost(std::max<qint64>(0, m_budget - m_makingBytes));
}

QImage PictureCache::image(const deck::DeckModel &deck, int picture, QSize drawn)
{
    if (picture < 0 || picture >= int(deck.pictures.size()))
        return {};
    const deck::PictureData &data = deck.pictures[std::size_t(picture)];
    QSize size;
    qint64 making = 0;
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        switchTo(deck);
        size = decodedSize(data, picture, drawn);
        making = bytesToMake(data, picture, size);
    }
    const QByteArray key = "picture " + QByteArray::number(picture) + ' '
                           + QByteArray::number(size.width()) + 'x'
                           + QByteArray::number(size.height());
    return made(deck, key, making, [&] { return make(data, picture, size); });
}

QImage PictureCache::drawing(const deck::DeckModel &deck, const QByteArray &key,
                             const std::function<QImage()> &draw)
{
    // Drawings hold no bytes against the budget while they are drawn: they
    // may ask for pictures, and a thread that waited for room while holding
    // some could wait on another doing the same.
    return made(deck, key, 0, draw);
}

QImage PictureCache::made(const deck::DeckModel &deck, const QByteArray &key, qint64 making,
                          const std::function<QImage()> &draw)
{
    std::unique_lock<std::mutex> lock(m_lock);
    switchTo(deck);
    for (;;) {
        if (const QImage *found = m_made.object(key))
            return *found;
        const bool noRoom = making > 0 && m_makingBytes > 0 && m_makingBytes + making > m_budget;
        if (!m_making.contains(key) && !noRoom)
            break;
        m_madeOne.wait(lock);
    }
    m_making.insert(key);
    m_makingBytes += making;
    keepWithinBudget();
    lock.unlock();
    // Drawn without the lock, so that other threads go on with other
    // pictures; whatever happens, those waiting for this one are let go.
    const auto done = [&] {
        m_making.remove(key);
        m_makingBytes -= making;
        keepWithinBudget();
        m_madeOne.notify_all();
    };
    QImage image;
    try {
        image = draw();
    } catch (...) {
        lock.lock();
        done();
        throw;
    }
    lock.lock();
    done();
    // One beyond the budget on its own is not kept.
    m_made.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

} // namespace calvenne::render
