#include "PictureReader.h"

#include "DeckBuilder.h"

#include <new>

namespace calvenne::render {

namespace {

// The widest pixel Qt's readers decode to (16-bit RGBA).
constexpr qint64 kWidestPixel = 8;

void raiseAllocationLimit()
{
    static const bool raised = [] {
        constexpr qint64 bytes = deck::DeckLimits::kMaxPicturePixels * kWidestPixel;
        constexpr int megabytes = int((bytes + (1 << 20) - 1) >> 20);
        if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < megabytes)
            QImageReader::setAllocationLimit(megabytes);
        return true;
    }();
    Q_UNUSED(raised);
}

} // namespace

PictureReader::PictureReader(QByteArray bytes, const QByteArray &format)
    : m_bytes(std::move(bytes)), m_buffer(&m_bytes)
{
    raiseAllocationLimit();
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_buffer);
    m_reader.setFormat(format);
    m_reader.setAutoDetectImageFormat(false);
}

QSize PictureReader::size()
{
    return m_reader.size();
}

QImage PictureReader::read(QSize scaledSize)
{
    const QSize own = size();
    if (!own.isValid() || qint64(own.width()) * own.height() > deck::DeckLimits::kMaxPicturePixels)
        return {};
    const QImage::Format format = m_reader.imageFormat();
    if (scaledSize.isValid())
        m_reader.setScaledSize(scaledSize);
    QImage image;
    if (m_reader.read(&image))
        return image;
    // Qt says the same of bytes it cannot read as of a picture it has no
    // memory for; a picture of its size says which it was.
    if (format != QImage::Format_Invalid && QImage(own, format).isNull())
        throw std::bad_alloc();
    return {};
}

} // namespace calvenne::render
