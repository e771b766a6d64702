/*
 * Decodes the pixel images and pixel patterns of PICT drawings read through a PictStream.
 * readPictBitmap reads a bitmap or pixel map header, its colour table when indexed, the source and
 * target rectangles, the mode and any region. readPixels then unpacks each row with PackBits
 * (16-bit pixels run as words), and convertRow turns it into ARGB32 pixels. readPictPixelPattern
 * reduces a pattern to one colour: a dither's RGB, or a colour pattern's pixels averaged. When
 * neither applies, it falls back to pictPatternColour's mix of foreground and background by set
 * bits.
 */
#include "PictPixels.h"

#include "DeckBuilder.h"

#include <QList>

#include <algorithm>
#include <bit>
#include <cstring>

namespace calvenne::render {

namespace {

// Rgn opcodes carry a region after the mode. DirectBits opcodes carry a base address first and no
// colour table.
constexpr quint16 kBitsRgn = 0x91, kPackBitsRgn = 0x99, kDirectBitsRect = 0x9A,
                  kDirectBitsRgn = 0x9B;
// How rows of direct pixels are packed: 16-bit pixels run by run, 32-bit
// ones as planes of their components, or with the pad byte left out.
constexpr quint16 kUnpacked = 1, kPadDropped = 2, kWordRuns = 3, kComponentPlanes = 4;
constexpr quint16 kPixMap = 0x8000;
// A colour table's entries are in order rather than numbered.
constexpr quint16 kDeviceTable = 0x8000;
// An 8-bit index reaches at most 256 colours, which is the size of every table built here.
constexpr quint16 kMostColours = 256;

struct Layout {
    int rowBytes = 0;
    QRectF bounds;
    bool pixMap = false;
    quint16 packType = 0;
    int pixelSize = 1;
    int components = 1;
    QList<QRgb> colours;
};

// PICT colours have 16 bits a component and only the high byte is kept; for example, 0xFFFF
// becomes 255 and 0x8000 becomes 128.
QRgb rgb48(quint16 red, quint16 green, quint16 blue)
{
    return qRgb(red >> 8, green >> 8, blue >> 8);
}

// The pixel map's fields after its row bytes and bounds.
void readPixMapFields(PictStream &stream, Layout &layout)
{
    // The stream must sit just after the bounds; the skips follow the pixel map record's fixed
    // layout.
    stream.skip(2); // version
    layout.packType = stream.u16();
    stream.skip(4 + 4 + 4 + 2); // packed size, resolutions, pixel type
    layout.pixelSize = stream.u16();
    layout.components = stream.u16();
    stream.skip(2 + 4 + 4 + 4); // component size, plane bytes, table, reserved
    // No packing named is the usual one for the size.
    if (layout.packType == 0 && layout.pixelSize == 16)
        layout.packType = kWordRuns;
    else if (layout.packType == 0 && layout.pixelSize == 32)
        layout.packType = kComponentPlanes;
}

void readColourTable(PictStream &stream, Layout &layout)
{
    stream.skip(4); // seed
    const quint16 flags = stream.u16();
    // The stored count is one less than the number of entries.
    const int count = stream.u16() + 1;
    if (count > kMostColours) {
        // Skipping more than remains fails the stream, which ends the picture.
        stream.skip(qsizetype(count) * 8); // fails the stream: no picture has that many
        return;
    }
    // Indices the table does not list draw black.
    layout.colours = QList<QRgb>(kMostColours, qRgb(0, 0, 0));
    for (int i = 0; i < count && stream.ok(); ++i) {
        const quint16 value = stream.u16();
        const quint16 red = stream.u16(), green = stream.u16(), blue = stream.u16();
        // With the device flag, entries go by position and their stored value is ignored.
        // Otherwise the value is the index, and values of 256 or more are dropped.
        const int index = (flags & kDeviceTable) ? i : value;
        if (index < kMostColours)
            layout.colours[index] = rgb48(red, green, blue);
    }
}

// Unpacks a row run by run into `row`, `unit` bytes a pixel of a run; what
// the row has no room for is dropped.
void unpackBits(QByteArrayView packed, int unit, QByteArray &row)
{
    qsizetype out = 0, in = 0;
    const qsizetype size = row.size();
    char *into = row.data();
    // A flag of 0 to 127 copies flag + 1 literal units, and -1 to -127 repeats the next unit 1 -
    // flag times; -128 is skipped. For example, with a unit of 2, a flag of -2 repeats one 2-byte
    // pixel three times, giving six bytes.
    while (in < packed.size() && out < size) {
        const int flag = qint8(packed[in++]);
        if (flag >= 0) {
            // The copy is clipped to what remains of both the input and the row.
            const qsizetype count =
                std::min<qsizetype>({qsizetype(flag + 1) * unit, packed.size() - in, size - out});
            std::memcpy(into + out, packed.data() + in, size_t(count));
            in += qsizetype(flag + 1) * unit;
            out += count;
        } else if (flag != -128) {
            // A repeat whose unit is cut short ends the row.
            if (in + unit > packed.size())
                break;
            for (int i = 0; i < 1 - flag && out < size; ++i) {
                for (int k = 0; k < unit && out < size; ++k)
                    into[out++] = packed[in + k];
            }
            in += unit;
        }
    }
}

// The bytes an unpacked row of the map holds.
qsizetype rowSize(const Layout &layout, int width)
{
    // Planar 32-bit rows hold one plane a component, with the count clamped to three or four. With
    // the pad dropped, a pixel is three bytes. Otherwise the header's row bytes decide.
    if (layout.pixelSize == 32 && layout.packType == kComponentPlanes)
        return qsizetype(width) * std::clamp(layout.components, 3, 4);
    if (layout.pixelSize == 32 && layout.packType == kPadDropped)
        return qsizetype(width) * 3;
    return layout.rowBytes;
}

void convertRow(const Layout &layout, const QByteArray &row, int width, QRgb *out)
{
    const auto byte = [&](qsizetype at) { return quint8(row[at]); };
    switch (layout.pixelSize) {
    case 1:
    case 2:
    case 4:
    case 8: {
        const int bits = layout.pixelSize;
        const int mask = (1 << bits) - 1;
        for (int x = 0; x < width; ++x) {
            const qsizetype bit = qsizetype(x) * bits;
            // Indexed pixels are packed high bits first. For example, at 4 bits, x = 3 starts at
            // bit 12, in byte 1 shifted by 8 - 4 - 4 = 0, so it is the low nibble.
            const int index = (byte(bit / 8) >> (8 - bits - bit % 8)) & mask;
            // An index beyond the table, or any index when there is no table, gives black.
            out[x] = layout.colours.value(index, qRgb(0, 0, 0));
        }
        break;
    }
    case 16:
        for (int x = 0; x < width; ++x) {
            const int value = (byte(x * 2) << 8) | byte(x * 2 + 1);
            // Widens a 5-bit component to 8 bits by repeating its top bits, so 31 maps to 255 and
            // 0 stays 0.
            const auto five = [](int v) { return (v << 3) | (v >> 2); };
            out[x] = qRgb(five((value >> 10) & 31), five((value >> 5) & 31), five(value & 31));
        }
        break;
    case 32:
        if (layout.packType == kComponentPlanes) {
            // The alpha plane, when there is one, comes first and is
            // left out: pictures seldom fill it in.
            const qsizetype red = layout.components >= 4 ? width : 0;
            for (int x = 0; x < width; ++x)
                out[x] = qRgb(byte(red + x), byte(red + width + x), byte(red + 2 * width + x));
        } else if (layout.packType == kPadDropped) {
            for (int x = 0; x < width; ++x)
                out[x] = qRgb(byte(x * 3), byte(x * 3 + 1), byte(x * 3 + 2));
        } else {
            // Each unpacked 32-bit pixel is a pad byte followed by red, green and blue.
            for (int x = 0; x < width; ++x)
                out[x] = qRgb(byte(x * 4 + 1), byte(x * 4 + 2), byte(x * 4 + 3));
        }
        break;
    default: break;
    }
}

// Whether the map's rows hold its pixels: a pixel size the map can have,
// and rows wide enough for the width.
bool readable(const Layout &layout, int width)
{
    const int size = layout.pixelSize;
    if (size != 1 && size != 2 && size != 4 && size != 8 && size != 16 && size != 32)
        return false;
    // A plain bitmap is one bit a pixel, so the other indexed depths need a pixel map.
    if (size <= 8 && !layout.pixMap && size != 1)
        return false;
    // For planar and pad-dropped rows, the row size itself is the need. Otherwise, row bytes must
    // cover width × bits rounded up; for example, 100 pixels at 4 bits need 50 bytes.
    const qsizetype needed =
        (size == 32 && (layout.packType == kComponentPlanes || layout.packType == kPadDropped))
            ? rowSize(layout, width)
            : (qsizetype(width) * size + 7) / 8;
    return rowSize(layout, width) >= needed;
}

QImage readPixels(PictStream &stream, const Layout &layout,
                  const std::function<bool(qint64 pixels)> &mayDecode)
{
    // The bounds' fractions are truncated.
    const qint64 width = qint64(layout.bounds.width()), height = qint64(layout.bounds.height());
    if (width <= 0 || height <= 0 || width * height > deck::DeckLimits::kMaxPicturePixels
        || !readable(layout, int(width)) || !mayDecode(width * height)) {
        // Skipping past what is left fails the stream, so the drawing stops where its pixel data
        // cannot be followed.
        stream.skip(stream.left() + 1);
        return {};
    }
    // Rows a picture cut short does not have are left clear.
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    // A null image here means allocation failed, and it is reported as such.
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(Qt::transparent);
    QByteArray row(rowSize(layout, int(width)), '\0');
    // Rows under 8 bytes are stored unpacked whatever the pack type, and so are types 1 and 2.
    const bool packed =
        layout.rowBytes >= 8 && layout.packType != kUnpacked && layout.packType != kPadDropped;
    const int unit = layout.pixelSize == 16 && layout.packType == kWordRuns ? 2 : 1;
    for (int y = 0; y < int(height); ++y) {
        if (packed) {
            // Each packed row starts with its byte count: two bytes when rows exceed 250 bytes,
            // one byte otherwise.
            const qsizetype count = layout.rowBytes > 250 ? stream.u16() : stream.u8();
            // Clearing first leaves zeros, not the previous row's bytes, where runs fall short.
            row.fill('\0');
            unpackBits(stream.bytes(count), unit, row);
        } else {
            const QByteArrayView plain = stream.bytes(row.size());
            if (!plain.isEmpty())
                std::memcpy(row.data(), plain.data(), size_t(row.size()));
        }
        // Rows after a failed read stay transparent, and the part decoded so far is returned.
        if (!stream.ok())
            break;
        convertRow(layout, row, int(width), reinterpret_cast<QRgb *>(image.scanLine(y)));
    }
    return image;
}

void skipRegion(PictStream &stream)
{
    const quint16 size = stream.u16();
    // The region's size counts the two bytes just read.
    stream.skip(std::max(0, int(size) - 2));
}

} // namespace

PictBitmap readPictBitmap(PictStream &stream, quint16 opcode, const QColor &foreground,
                          const QColor &background,
                          const std::function<bool(qint64 pixels)> &mayDecode)
{
    // Direct pixel maps begin with a four-byte base address that is not used.
    const bool direct = opcode == kDirectBitsRect || opcode == kDirectBitsRgn;
    if (direct)
        stream.skip(4); // base address
    Layout layout;
    const quint16 rowBytes = stream.u16();
    // The top bit marks a pixel map, and the next bit is masked off as well, leaving 14 bits of
    // row length.
    layout.rowBytes = rowBytes & 0x3FFF;
    layout.pixMap = rowBytes & kPixMap;
    layout.bounds = stream.rect();
    if (layout.pixMap) {
        readPixMapFields(stream, layout);
        if (!direct)
            readColourTable(stream, layout);
    } else {
        // A one-bit bitmap draws index 0 in the background colour and index 1 in the foreground.
        layout.colours = {background.rgb(), foreground.rgb()};
    }
    PictBitmap bitmap;
    bitmap.bounds = layout.bounds;
    bitmap.source = stream.rect();
    bitmap.target = stream.rect();
    bitmap.mode = stream.u16();
    // The region's bytes are skipped so that the pixel data after them is read from the right
    // place.
    if (opcode == kBitsRgn || opcode == kPackBitsRgn || opcode == kDirectBitsRgn)
        skipRegion(stream);
    // If the header could not be read, the rectangles come back with a null image.
    if (!stream.ok())
        return bitmap;
    bitmap.image = readPixels(stream, layout, mayDecode);
    return bitmap;
}

QColor readPictPixelPattern(PictStream &stream, const QColor &foreground, const QColor &background,
                            const std::function<bool(qint64 pixels)> &mayDecode)
{
    constexpr quint16 kColourPattern = 1, kDitherPattern = 2;
    const quint16 type = stream.u16();
    // Every pattern starts with an 8×8 two-colour pattern. It is read first to keep the stream in
    // step, and kept as the fallback.
    const QByteArrayView twoColour = stream.bytes(8);
    if (type == kDitherPattern) {
        // A dither pattern ends with the RGB it approximates, which is returned as it is.
        const quint16 red = stream.u16(), green = stream.u16(), blue = stream.u16();
        return QColor(rgb48(red, green, blue));
    }
    if (type != kColourPattern)
        return pictPatternColour(twoColour, foreground, background);
    Layout layout;
    layout.pixMap = true;
    layout.rowBytes = stream.u16() & 0x3FFF;
    layout.bounds = stream.rect();
    readPixMapFields(stream, layout);
    readColourTable(stream, layout);
    const QImage pixels = readPixels(stream, layout, mayDecode);
    if (pixels.isNull())
        return pictPatternColour(twoColour, foreground, background);
    // The pattern's tile, seen from afar.
    const QImage one = pixels.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QColor(one.pixel(0, 0));
}

QColor pictPatternColour(QByteArrayView pattern, const QColor &foreground, const QColor &background)
{
    // The foreground's share is the set bits over all bits. For example, 16 of 64 bits set give
    // 0.25, so a red foreground on white gives (255, 191, 191).
    int set = 0;
    for (char row : pattern)
        set += std::popcount(quint8(row));
    // An empty pattern counts as fully set and gives the foreground.
    const double share = pattern.isEmpty() ? 1.0 : set / (8.0 * pattern.size());
    const auto mix = [&](int front, int back) { return int(front * share + back * (1 - share)); };
    return QColor(mix(foreground.red(), background.red()),
                  mix(foreground.green(), background.green()),
                  mix(foreground.blue(), background.blue()));
}

} // namespace calvenne::render
