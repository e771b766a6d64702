#include "PictureCache.h"

#include "DeckBuilder.h"
#include "DibImage.h"
#include "EmfPlayer.h"
#include "WmfPlayer.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <zlib.h>

namespace calvenne {

namespace {

// A metafile as stored, unpacked when the file deflated it; nothing when it
// does not unpack to the size it claims, within DeckLimits.
QByteArray unpacked(const PictureData &picture)
{
    if (!picture.deflated)
        return picture.bytes;
    if (picture.unpackedSize == 0 || picture.unpackedSize > DeckLimits::maxMetafileBytes)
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

bool isMetafile(const PictureData &picture)
{
    return picture.format == PictureData::Format::Wmf || picture.format == PictureData::Format::Emf;
}

// The bytes Qt's image readers take, or nothing for a picture they do not.
QByteArray readableBytes(const PictureData &picture)
{
    switch (picture.format) {
    case PictureData::Format::Png:
    case PictureData::Format::Jpeg:
    case PictureData::Format::Tiff:
    case PictureData::Format::Gif:
        return picture.bytes;
    case PictureData::Format::Dib:
        return bmpFileOfDib(picture.bytes);
    default:
        // Metafiles have their own players; PICT is not drawn.
        return {};
    }
}

// A bitmap, decoded at `size` when that is valid; nothing when it claims more
// pixels than DeckLimits allows.
QImage decodeBitmap(QByteArray bytes, QSize size)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize own = reader.size();
    if (!own.isValid() || qint64(own.width()) * own.height() > DeckLimits::maxPicturePixels)
        return {};
    if (size.isValid())
        reader.setScaledSize(size);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

// A picture in one of the two formats QPainter draws from directly. Any other
// is converted on every draw, and a master's picture is drawn on every slide.
QImage paintable(const QImage &image)
{
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.isNull() || image.format() == format ? image : image.convertToFormat(format);
}

QSize bitmapSize(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

} // namespace

QSize PictureCache::decodedSize(const PictureData &data, int picture, QSize drawn)
{
    if (!drawn.isValid() || drawn.isEmpty())
        return {};
    if (isMetafile(data)) {
        constexpr int kMaxSide = 2048;
        return drawn.scaled(drawn.boundedTo(QSize(kMaxSide, kMaxSide)), Qt::KeepAspectRatio);
    }
    auto own = m_ownSizes.find(picture);
    if (own == m_ownSizes.end())
        own = m_ownSizes.insert(picture, bitmapSize(readableBytes(data)));
    if (own->width() >= 2 * drawn.width() && own->height() >= 2 * drawn.height())
        return drawn;
    return {};
}

void PictureCache::clear()
{
    const std::lock_guard<std::mutex> locked(m_lock);
    m_made.clear();
    m_ownSizes.clear();
    m_deck = nullptr;
}

void PictureCache::switchTo(const DeckModel &deck)
{
    if (m_deck == &deck)
        return;
    m_made.clear();
    m_ownSizes.clear();
    m_deck = &deck;
}

QImage PictureCache::image(const DeckModel &deck, int picture, QSize drawn)
{
    if (picture < 0 || picture >= int(deck.pictures.size()))
        return {};
    const PictureData &data = deck.pictures[std::size_t(picture)];
    QSize size;
    {
        const std::lock_guard<std::mutex> locked(m_lock);
        switchTo(deck);
        size = decodedSize(data, picture, drawn);
    }
    const QByteArray key = "picture " + QByteArray::number(picture) + ' '
        + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
    return drawing(deck, key, [&] {
        if (data.format == PictureData::Format::Wmf)
            return paintable(WmfPlayer::render(unpacked(data), size));
        if (data.format == PictureData::Format::Emf)
            return paintable(EmfPlayer::render(unpacked(data), size));
        if (const QByteArray bytes = readableBytes(data); !bytes.isEmpty())
            return paintable(decodeBitmap(bytes, size));
        return QImage();
    });
}

QImage PictureCache::drawing(const DeckModel &deck, const QByteArray &key,
                             const std::function<QImage()> &draw)
{
    std::unique_lock<std::mutex> lock(m_lock);
    switchTo(deck);
    for (;;) {
        if (const auto found = m_made.constFind(key); found != m_made.cend())
            return *found;
        if (!m_making.contains(key))
            break;
        m_madeOne.wait(lock);
    }
    m_making.insert(key);
    lock.unlock();
    // Drawn without the lock, so that other threads go on with other
    // pictures; whatever happens, those waiting for this one are let go.
    QImage made;
    try {
        made = draw();
    } catch (...) {
        lock.lock();
        m_making.remove(key);
        m_madeOne.notify_all();
        throw;
    }
    lock.lock();
    m_making.remove(key);
    m_made.insert(key, made);
    m_madeOne.notify_all();
    return made;
}

} // namespace calvenne
