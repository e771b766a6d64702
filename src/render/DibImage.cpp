#include "DibImage.h"

#include "DeckBuilder.h"
#include "LittleEndian.h"
#include "PictureReader.h"

#include <QtEndian>

#include <algorithm>

namespace calvenne::render {

namespace {

// The 14-byte header that makes a device-independent bitmap a BMP file.
QByteArray bmpFileHeader(quint32 fileSize, quint32 pixelsAt)
{
    QByteArray header(14, '\0');
    header[0] = 'B';
    header[1] = 'M';
    qToLittleEndian<quint32>(fileSize, header.data() + 2);
    qToLittleEndian<quint32>(pixelsAt, header.data() + 10);
    return header;
}

} // namespace

// The file header's one useful field is where the pixels start: after the
// info header and the colour table.
QByteArray bmpFileOfDib(const QByteArray &dib)
{
    if (dib.size() < 40)
        return {};
    const quint32 headerSize = bytes::readU32(dib, 0);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    quint32 paletteBytes = 0;
    if (headerSize >= 40) {
        const quint16 bitCount = bytes::readU16(dib, 14);
        const quint32 compression = bytes::readU32(dib, 16);
        const quint32 coloursUsed = bytes::readU32(dib, 32);
        if (bitCount <= 8)
            paletteBytes = (coloursUsed ? std::min<quint32>(coloursUsed, 256) : 1u << bitCount) * 4;
        if (compression == 3 && headerSize == 40)
            paletteBytes += 12; // the three colour masks
    }
    return bmpFileHeader(quint32(14 + dib.size()), 14 + headerSize + paletteBytes) + dib;
}

qint64 dibPixels(QByteArrayView dib)
{
    if (dib.size() < 12)
        return 0;
    // A core header (12 bytes) has 16-bit sides; the others 32-bit.
    if (bytes::readU32(dib, 0) == 12)
        return qint64(bytes::readU16(dib, 4)) * bytes::readU16(dib, 6);
    return qAbs(qint64(bytes::readI32(dib, 4))) * qAbs(qint64(bytes::readI32(dib, 8)));
}

QImage dibImage(QByteArrayView info, QByteArrayView pixels)
{
    if (info.size() < 40)
        return {};
    // Widened before the sign goes: the most negative side has no positive
    // 32-bit counterpart, and would pass the bound below as a negative area.
    const qint64 width = qAbs(qint64(bytes::readI32(info, 4)));
    const qint64 height = qAbs(qint64(bytes::readI32(info, 8)));
    if (width == 0 || height == 0 || width * height > deck::DeckLimits::kMaxPicturePixels)
        return {};
    QByteArray file =
        bmpFileHeader(quint32(14 + info.size() + pixels.size()), quint32(14 + info.size()));
    file += info.toByteArray();
    file += pixels.toByteArray();
    return PictureReader(file, "bmp").read();
}

} // namespace calvenne::render
