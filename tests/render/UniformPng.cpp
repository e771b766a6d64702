/*
 * Builds a whole PNG file in memory in which every pixel is the same byte string. The file holds
 * an IHDR header, one IDAT of the deflated rows and an empty IEND, each wrapped by chunk with its
 * length and CRC.
 */
#include "UniformPng.h"

#include <QtEndian>

#include <zlib.h>

#include <stdexcept>

namespace calvenne::test {

namespace {

QByteArray chunk(const char *tag, const QByteArray &data)
{
    QByteArray out(4, '\0');
    // The length counts the data only, while the CRC below covers tag and data together.
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    const QByteArray tagged = QByteArray(tag, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef *>(tagged.constData()), uInt(tagged.size()))),
        crc.data());
    return out + tagged + crc;
}

} // namespace

QByteArray uniformPng(int width, int height, int bitDepth, int colourType, const QByteArray &pixel)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = char(bitDepth);
    header[9] = char(colourType);

    // Each scanline starts with filter byte 0 and then holds width copies of the pixel: width 3
    // with an 8-byte pixel gives 25 bytes.
    QByteArray row(1, '\0'); // no filter
    for (int x = 0; x < width; ++x)
        row += pixel;
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("deflateInit");
    QByteArray data;
    char buffer[1 << 16];
    // Runs one pass per row plus a last, empty pass that finishes the stream. The inner loop keeps
    // draining deflate until it leaves room in the buffer.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef *>(last ? nullptr : row.data());
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            data.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", data)
           + chunk("IEND", {});
}

} // namespace calvenne::test
