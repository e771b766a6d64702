#include "DibImage.h"

#include "DeckBuilder.h"
#include "PictureReader.h"

#include <QtEndian>

#include <algorithm>

namespace calvenne {

// The file header's one useful field is where the pixels start: after the
// info header and the colour table.
QByteArray bmpFileOfDib(const QByteArray &dib)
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
            paletteBytes += 12; // the three colour masks
    }
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(14 + headerSize + paletteBytes, file.data() + 10);
    return file + dib;
}

qint64 dibPixels(QByteArrayView dib)
{
    if (dib.size() < 12)
        return 0;
    // A core header (12 bytes) has 16-bit sides; the others 32-bit.
    if (qFromLittleEndian<quint32>(dib.data()) == 12)
        return qint64(qFromLittleEndian<quint16>(dib.data() + 4))
               * qFromLittleEndian<quint16>(dib.data() + 6);
    return qAbs(qint64(qFromLittleEndian<qint32>(dib.data() + 4)))
           * qAbs(qint64(qFromLittleEndian<qint32>(dib.data() + 8)));
}

QImage dibImage(QByteArrayView info, QByteArrayView pixels)
{
    if (info.size() < 40)
        return {};
    const qint64 width = qAbs(qFromLittleEndian<qint32>(info.data() + 4));
    const qint64 height = qAbs(qFromLittleEndian<qint32>(info.data() + 8));
    if (width == 0 || height == 0 || width * height > DeckLimits::maxPicturePixels)
        return {};
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + info.size() + pixels.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(14 + info.size()), file.data() + 10);
    file += info.toByteArray();
    file += pixels.toByteArray();
    return PictureReader(file, "bmp").read();
}

} // namespace calvenne
