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
    forget();
}

void PictureCache::forget()
{
    m_images.clear();
    m_ownSizes.clear();
    m_deck = nullptr;
}

QImage PictureCache::image(const DeckModel &deck, int picture, QSize drawn)
{
    const std::lock_guard<std::mutex> locked(m_lock);
    if (m_deck != &deck) {
        forget();
        m_deck = &deck;
    }
    if (picture < 0 || picture >= int(deck.pictures.size()))
        return {};
    const PictureData &data = deck.pictures[std::size_t(picture)];
    const QSize size = decodedSize(data, picture, drawn);
    const QPair<int, QSize> key(picture, size);
    auto found = m_images.find(key);
    if (found == m_images.end()) {
        QImage decoded;
        if (data.format == PictureData::Format::Wmf)
            decoded = WmfPlayer::render(unpacked(data), size);
        else if (data.format == PictureData::Format::Emf)
            decoded = EmfPlayer::render(unpacked(data), size);
        else if (const QByteArray bytes = readableBytes(data); !bytes.isEmpty())
            decoded = decodeBitmap(bytes, size);
        found = m_images.insert(key, paintable(decoded));
    }
    return *found;
}

} // namespace calvenne
