#include "PictureStoreParser.h"

#include "DeckBuilder.h"
#include "LittleEndian.h"
#include "PictureFormat.h"
#include "RecordTypes.h"

#include <QtEndian>

namespace calvenne::ppt {

namespace {

// OfficeArtFBSE: the fixed part before the optional name and embedded blip.
constexpr qsizetype kBseFixedSize = 36;
constexpr qsizetype kBseDelayOffset = 28;
constexpr qsizetype kBseNameLengthOffset = 33;
constexpr qsizetype kUidSize = 16;
// OfficeArtMetafileHeader, which precedes a metafile's (compressed) data.
constexpr qsizetype kMetafileHeaderSize = 34;
constexpr qsizetype kMetafileCompressionOffset = 32;
constexpr quint8 kDeflate = 0x00;

deck::PictureData::Format formatOf(quint16 blipType)
{
    switch (blipType) {
    case rt::kBlipEmf: return deck::PictureData::Format::Emf;
    case rt::kBlipWmf: return deck::PictureData::Format::Wmf;
    case rt::kBlipPict: return deck::PictureData::Format::Pict;
    case rt::kBlipJpeg:
    case rt::kBlipJpegCmyk: return deck::PictureData::Format::Jpeg;
    case rt::kBlipPng: return deck::PictureData::Format::Png;
    case rt::kBlipDib: return deck::PictureData::Format::Dib;
    case rt::kBlipTiff: return deck::PictureData::Format::Tiff;
    default: return deck::PictureData::Format::Unknown;
    }
}

// Each blip type has two instance values; the second means a second UID
// follows the first.
bool hasSecondUid(quint16 instance)
{
    return instance & 0x1;
}

deck::PictureData readBlip(QByteArrayView data, const PptRecord &blip)
{
    deck::PictureData picture;
    picture.format = formatOf(blip.type);
    if (picture.format == deck::PictureData::Format::Unknown)
        return picture;
    qsizetype at = blip.bodyBegin + kUidSize * (hasSecondUid(blip.instance) ? 2 : 1);
    const bool metafile = picture.format == deck::PictureData::Format::Emf
                          || picture.format == deck::PictureData::Format::Wmf
                          || picture.format == deck::PictureData::Format::Pict;
    if (metafile) {
        if (blip.bodyEnd - at < kMetafileHeaderSize)
            return {};
        const quint32 uncompressedSize = bytes::readU32(data, at);
        const bool deflated = bytes::readU8(data, at + kMetafileCompressionOffset) == kDeflate;
        at += kMetafileHeaderSize;
        picture.bytes = data.sliced(at, blip.bodyEnd - at).toByteArray();
        picture.deflated = deflated;
        picture.unpackedSize = uncompressedSize;
        if (picture.bytes.isEmpty())
            return {};
        return picture;
    }
    // A bitmap blip has one tag byte before its data.
    at += 1;
    if (at > blip.bodyEnd)
        return {};
    QByteArray bytes = data.sliced(at, blip.bodyEnd - at).toByteArray();
    if (picture.format == deck::PictureData::Format::Dib) {
        picture.bytes = std::move(bytes);
        return picture;
    }
    // Other bitmaps are files whose first bytes say what they hold, and are
    // read as that: a JPEG in a PNG record as a JPEG. Bytes that are no
    // bitmap keep the record's format and fail to read as it; whatever they
    // are (an SVG document, say), they are never read as that.
    deck::PictureData file = deck::pictureOfFile(bytes);
    if (isBitmapFormat(file.format))
        return file;
    picture.bytes = std::move(bytes);
    return picture;
}

std::optional<PptRecord> blipOfBse(QByteArrayView stream, const PptRecord &bse,
                                   QByteArrayView pictures, QByteArrayView &blipData)
{
    if (bse.bodySize() < kBseFixedSize)
        return std::nullopt;
    const quint32 delay = bytes::readU32(stream, bse.bodyBegin + kBseDelayOffset);
    const quint8 nameLength = bytes::readU8(stream, bse.bodyBegin + kBseNameLengthOffset);
    const qsizetype embeddedAt = bse.bodyBegin + kBseFixedSize + nameLength;
    if (embeddedAt < bse.bodyEnd) {
        blipData = stream;
        return readRecordAt(stream, embeddedAt, bse.bodyEnd);
    }
    if (delay >= quint32(pictures.size()))
        return std::nullopt;
    blipData = pictures;
    return readRecordAt(pictures, qsizetype(delay), pictures.size());
}

} // namespace

std::vector<int> PictureStoreParser::parse(QByteArrayView stream, const PptRecord &document,
                                           const QByteArray &picturesStream,
                                           deck::DeckBuilder &builder)
{
    std::vector<int> ids;
    const auto group = findChild(stream, document, rt::kDrawingGroup);
    const auto dgg = group ? findChild(stream, *group, rt::kDggContainer) : std::nullopt;
    const auto store = dgg ? findChild(stream, *dgg, rt::kBStoreContainer) : std::nullopt;
    if (!store)
        return ids;
    forEachChild(stream, *store, [&](const PptRecord &bse) {
        int id = -1;
        QByteArrayView blipData;
        if (bse.type == rt::kBSE) {
            if (const auto blip = blipOfBse(stream, bse, picturesStream, blipData)) {
                deck::PictureData picture = readBlip(blipData, *blip);
                if (!picture.bytes.isEmpty())
                    id = builder.addPicture(std::move(picture));
            }
        }
        ids.push_back(id);
        return true;
    });
    return ids;
}

} // namespace calvenne::ppt
