#include "PictureCache.h"

#include "DeckBuilder.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace calvenne {

namespace {

// A DIB is a BMP file without its 14-byte file header; the header's one
// useful field is where the pixels start, after the info header and the
// colour table.
QByteArray bmpFileOf(const QByteArray &dib)
{
    if (dib.size() < 40)
        return {};
    const quint32 headerSize = qFromLittleEndian<quint32>(dib.constData());
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    quint32 paletteBytes = 0;
    if (headerSize >= 40) {
        const quint16 bitCount = qFromLittleEndian<quint16>(dib.constData() + 14);
        const quint32 compression = qFromLittleEndian<quint32>(dib.constData() + 16);
        const quint32 coloursUsed = qFromLittleEndian<quint32>(dib.constData() + 32);
        if (bitCount <= 8)
            paletteBytes = (coloursUsed ? std::min<quint32>(coloursUsed, 256) : 1u << bitCount) * 4;
        if (compression == 3 && headerSize == 40)
            paletteBytes += 12;   // the three colour masks
    }
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(14 + headerSize + paletteBytes, file.data() + 10);
    return file + dib;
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
        bytes = picture.bytes;
        break;
    case PictureData::Format::Dib:
        bytes = bmpFileOf(picture.bytes);
        break;
    default:
        // Metafiles are not drawn yet.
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
