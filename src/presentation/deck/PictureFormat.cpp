#include "PictureFormat.h"

namespace calvenne::deck {

namespace {

// A BMP file's header before the bitmap that the model keeps.
constexpr qsizetype kBmpFileHeader = 14;

PictureData::Format formatOf(const QByteArray &bytes)
{
    using Format = PictureData::Format;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return Format::Png;
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return Format::Jpeg;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return Format::Gif;
    if (bytes.startsWith("BM") && bytes.size() > kBmpFileHeader)
        return Format::Dib;
    if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        return Format::Tiff;
    // An enhanced metafile names itself 40 bytes in; a placeable Windows
    // metafile starts with its key, a plain one with its header.
    if (bytes.size() > 44 && bytes.mid(40, 4) == " EMF")
        return Format::Emf;
    if (bytes.startsWith("\xD7\xCD\xC6\x9A") || bytes.startsWith(QByteArray("\x01\0\x09\0", 4))
        || bytes.startsWith(QByteArray("\x02\0\x09\0", 4)))
        return Format::Wmf;
    return Format::Unknown;
}

} // namespace

PictureData pictureOfFile(QByteArray bytes)
{
    PictureData picture;
    picture.format = formatOf(bytes);
    if (picture.format == PictureData::Format::Dib)
        bytes.remove(0, kBmpFileHeader);
    picture.bytes = std::move(bytes);
    return picture;
}

bool isBitmapFormat(PictureData::Format format)
{
    using Format = PictureData::Format;
    return format == Format::Png || format == Format::Jpeg || format == Format::Gif
           || format == Format::Dib || format == Format::Tiff;
}

} // namespace calvenne::deck
