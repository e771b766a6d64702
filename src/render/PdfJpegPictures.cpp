/*
 * Lets JPEG photographs reach a PDF document with their own bytes. standIn checks a deck picture's
 * JPEG frame header, records the bytes with an image dictionary under a running number, and
 * returns a tiny 4×1 image whose pixels spell a mark and that number. Pages are drawn with that
 * image, and Qt's writer stores it as a small Flate-compressed image object. photographObjects
 * then scans the written document for objects shaped like those images, inflates each, reads the
 * number back, and builds a replacement object that carries the photograph's bytes under
 * DCTDecode. All state belongs to one deck, so photographObjects must run on a document drawn with
 * images from this same instance.
 */
#include "PdfJpegPictures.h"

#include "DeckBuilder.h"
#include "PdfWrittenDocument.h"

#include <QRegularExpression>
#include <QtEndian>

#include <zlib.h>

#include <optional>

namespace calvenne::render {

namespace {

// A stand-in's pixels, red, green and blue: a mark no photograph is likely
// to show, then the number of the photograph it stands for.
constexpr char kMark[] = "CalvJPEG";
// Four RGB pixels hold twelve bytes: eight for the mark and four for a big-endian 32-bit number.
constexpr int kStandInWidth = 4;
constexpr int kStandInBytes = kStandInWidth * 3;

// What a JPEG's frame header says, as far as a PDF reader needs it.
struct Frame {
    int width = 0;
    int height = 0;
    int components = 0;
};

// The frame of a JPEG whose coding a PDF reader decodes (DCTDecode:
// baseline, extended or progressive Huffman coding of 8-bit samples) in one
// or three components; nothing for anything else or bytes that are no JPEG.
std::optional<Frame> decodableFrame(const QByteArray &jpeg)
{
    // Bytes are read unsigned. Every read is bounded by the at + 4 loop test or by the segment
    // length check, so even at + 9 in a frame header stays inside the array.
    const auto byte = [&](qsizetype at) { return quint8(jpeg.at(at)); };
    // A JPEG starts with the SOI marker FF D8, and fewer than four bytes cannot hold another
    // marker after it.
    if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (byte(at) != 0xFF)
            return std::nullopt;
        const quint8 marker = byte(at + 1);
        // Any number of FF fill bytes may come before a marker, and stepping one byte makes the
        // next one the marker read.
        if (marker == 0xFF) { // fill
            ++at;
            continue;
        }
        // TEM and the restart markers D0 to D7 have no length field, so only their two marker
        // bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker, so a segment spans 2 + length
        // bytes from at. For example, a length of 17 at offset 2 puts the next marker at 21.
        const int length = qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        if (length < 2 || at + 2 + length > jpeg.size())
            return std::nullopt;
        // Start-of-frame markers are C0 to CF, leaving out C4 (Huffman tables), C8 (reserved) and
        // CC (arithmetic conditioning).
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Only C0, C1 and C2 Huffman frames pass. A length of 8 covers precision, height,
            // width and component count.
            if (marker > 0xC2 || length < 8)
                return std::nullopt;
            // Precision is at at + 4, height at at + 5 and width at at + 7 (both big-endian), and
            // the component count at at + 9. Frame lists width first, which is why the offsets
            // look swapped.
            const Frame found{qFromBigEndian<quint16>(jpeg.constData() + at + 7),
                              qFromBigEndian<quint16>(jpeg.constData() + at + 5), byte(at + 9)};
            // The pixel limit is checked in 64 bits, so 65535 × 65535 cannot overflow.
            if (byte(at + 4) != 8 || found.width == 0 || found.height == 0
                || (found.components != 1 && found.components != 3)
                || qint64(found.width) * found.height > deck::DeckLimits::kMaxPicturePixels)
                return std::nullopt;
            return found;
        }
        if (marker == 0xDA || marker == 0xD9) // scan or end before any frame
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

QImage standInFor(quint32 number)
{
    // Only the eight mark characters are taken, without the terminating null. Resizing to twelve
    // leaves room for the number, written big-endian from byte 8.
    QByteArray bytes(kMark, 8);
    bytes.resize(kStandInBytes);
    qToBigEndian(number, bytes.data() + 8);
    QImage image(kStandInWidth, 1, QImage::Format_RGB32);
    // Each pixel takes three consecutive bytes as red, green and blue, so the four pixels carry
    // all twelve bytes in order.
    for (int x = 0; x < kStandInWidth; ++x)
        image.setPixel(
            x, 0, qRgb(quint8(bytes[3 * x]), quint8(bytes[3 * x + 1]), quint8(bytes[3 * x + 2])));
    return image;
}

// The number a stand-in's image object shows; nothing for any other object.
std::optional<quint32> standInNumber(const WrittenDocument &written, int object)
{
    // Matches the image objects Qt's writer makes from such a picture: width four, height one,
    // Flate compression. The pattern only narrows the search; the pixel check below decides.
    static const QRegularExpression standInShape(
        QStringLiteral("/Subtype\\s*/Image\\b.*/Width\\s+%1\\s.*/Height\\s+1\\s.*"
                       "/Filter\\s*/FlateDecode")
            .arg(kStandInWidth),
        QRegularExpression::DotMatchesEverythingOption);
    if (!standInShape.match(QString::fromLatin1(written.dictionary(object))).hasMatch())
        return std::nullopt;
    const QByteArray packed = written.streamBytes(object);
    // Exactly twelve bytes are expected. A larger stream makes uncompress fail with Z_BUF_ERROR,
    // and a shorter one is caught by the size test.
    QByteArray pixels(kStandInBytes, Qt::Uninitialized);
    uLongf size = uLongf(pixels.size());
    // Other four-by-one Flate images are told apart by the mark in their first eight bytes.
    if (uncompress(reinterpret_cast<Bytef *>(pixels.data()), &size,
                   reinterpret_cast<const Bytef *>(packed.constData()), uLong(packed.size()))
            != Z_OK
        || size != uLongf(kStandInBytes) || !pixels.startsWith(QByteArray(kMark, 8)))
        return std::nullopt;
    return qFromBigEndian<quint32>(pixels.constData() + 8);
}

} // namespace

QImage PdfJpegPictures::standIn(const deck::DeckModel &deck, int picture)
{
    // Numbers and cached images belong to one deck. A different deck starts afresh, so
    // photographObjects then knows only that deck's photographs.
    if (m_deck != &deck) {
        clear();
        m_deck = &deck;
    }
    // An index outside the deck's pictures is not cached and yields a null image.
    if (picture < 0 || picture >= int(deck.pictures.size()))
        return {};
    // Each picture gets its number once, so a photograph shown on many pages keeps one image and
    // one replacement object.
    const auto known = m_standIns.constFind(picture);
    if (known != m_standIns.cend())
        return *known;
    const deck::PictureData &data = deck.pictures[std::size_t(picture)];
    QImage image;
    if (data.format == deck::PictureData::Format::Jpeg) {
        if (const auto frame = decodableFrame(data.bytes)) {
            // Numbers count up from zero in order of first request, so the count of photographs
            // passed so far is the next unused number.
            const auto number = quint32(m_passed.size());
            // Everything but /Length goes into the dictionary; photographObjects adds the length
            // from the bytes' size. One component is described as grey and three as RGB.
            m_passed.insert(
                number, {data.bytes, "/Type /XObject\n/Subtype /Image\n/Width "
                                         + QByteArray::number(frame->width) + "\n/Height "
                                         + QByteArray::number(frame->height)
                                         + "\n/BitsPerComponent 8\n/ColorSpace "
                                         + (frame->components == 1 ? "/DeviceGray" : "/DeviceRGB")
                                         + "\n/Filter /DCTDecode\n"});
            image = standInFor(number);
        }
    }
    // Pictures that cannot pass are cached as a null image too, so their header is not parsed
    // again.
    m_standIns.insert(picture, image);
    return image;
}

QMap<int, QByteArray> PdfJpegPictures::photographObjects(const WrittenDocument &written) const
{
    QMap<int, QByteArray> objects;
    // With no photograph passed there is nothing to look for, and no object's dictionary needs
    // reading.
    if (m_passed.isEmpty())
        return objects;
    for (const int object : written.objects()) {
        const auto number = standInNumber(written, object);
        // An object whose number was never handed out by this instance is left as written.
        const auto photograph = number ? m_passed.constFind(*number) : m_passed.cend();
        if (photograph == m_passed.cend())
            continue;
        // The body is the dictionary with its length, followed by the JPEG bytes unchanged.
        // withOutline adds the object header and endobj.
        objects.insert(object, "<<\n" + photograph->dictionary + "/Length "
                                   + QByteArray::number(photograph->bytes.size()) + "\n>>\nstream\n"
                                   + photograph->bytes + "\nendstream");
    }
    return objects;
}

void PdfJpegPictures::clear()
{
    // A null deck makes the next standIn call adopt whichever deck it is given.
    m_deck = nullptr;
    m_standIns.clear();
    m_passed.clear();
}

} // namespace calvenne::render
