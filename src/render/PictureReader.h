#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>

namespace calvenne::render {

// Reads a bitmap of a deck with the reader of the format it was found to be
// in, and no other: Qt, left to pick a reader by the bytes, would hand an SVG
// document to its SVG reader, which loads every file the document names.
//
// Qt refuses to make a picture beyond its allocation limit (128 MB in Qt 6.4,
// counted in the bytes of the format it decodes to: 8 a pixel for 16-bit
// channels). The limit is raised on first use to cover any picture within
// DeckLimits::kMaxPicturePixels: the deck's bound is the one that decides, and
// the picture cache counts what decoding takes.
class PictureReader {
public:
    // `format`: "png", "jpeg", "gif", "tiff" or "bmp".
    PictureReader(QByteArray bytes, const QByteArray &format);
    PictureReader(const PictureReader &) = delete;
    PictureReader &operator=(const PictureReader &) = delete;

    // From the header, without decoding; invalid when it cannot be read.
    QSize size();
    // What the reader decodes to, from the header; invalid when unknown.
    QImage::Format imageFormat() { return m_reader.imageFormat(); }
    // At `scaledSize` when that is valid; null when it cannot be read or has
    // more pixels than DeckLimits allows. Throws std::bad_alloc when there
    // is no memory for it.
    QImage read(QSize scaledSize = {});

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QImageReader m_reader;
};

} // namespace calvenne::render
