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

} // namespace

const QImage &PictureCache::image(const DeckModel &deck, int picture)
{
    if (m_deck != &deck) {
        m_images.clear();
        m_deck = &deck;
    }
    auto found = m_images.find(picture);
    if (found == m_images.end()) {
        QImage decoded;
        if (picture >= 0 && picture < int(deck.pictures.size()))
            decoded = decode(deck.pictures[std::size_t(picture)]);
        found = m_images.insert(picture, decoded);
    }
    return *found;
}

QImage PictureCache::decode(const PictureData &picture)
{
    QByteArray bytes;
    switch (picture.format) {
    case PictureData::Format::Png:
    case PictureData::Format::Jpeg:
    case PictureData::Format::Tiff:
    case PictureData::Format::Gif:
        bytes = picture.bytes;
        break;
    case PictureData::Format::Dib:
        bytes = bmpFileOfDib(picture.bytes);
        break;
    case PictureData::Format::Wmf:
        return WmfPlayer::render(unpacked(picture));
    case PictureData::Format::Emf:
        return EmfPlayer::render(unpacked(picture));
    default:
        // PICT is not drawn.
        return {};
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > DeckLimits::maxPicturePixels)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

} // namespace calvenne
