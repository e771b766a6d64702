/*
 * Decodes the fixed byte layouts of style, colour scheme and font records into deck model values.
 * colourAt reads the four-byte colour used by the style record here and by text runs elsewhere.
 * readShapeStyle turns a style body into outline and fill, readScheme turns a scheme body into
 * eight RGB values, and readFontList collects face names from the environment's font list. A body
 * shorter than its layout gives defaults or none instead of a read past its end.
 */
#include "Ppt95Style.h"

#include "LittleEndian.h"
#include "Ppt95RecordTypes.h"

#include <array>

namespace calvenne::ppt::ppt95 {

namespace {

// Tag value marking the three bytes before it as an explicit RGB colour.
constexpr quint8 kRgbTag = 0xFE;
// A tag below this is an index into the eight-entry colour scheme.
constexpr int kSchemeColours = 8;

// The style record: the outline's kind (0 drawn, else none) and colour
// first, then the fill's kind (0 solid, else none) and colour.
constexpr qsizetype kLineKindAt = 0;
constexpr qsizetype kLineWeightAt = 3;
constexpr qsizetype kLineColourAt = 4;
constexpr qsizetype kFillKindAt = 12;
constexpr qsizetype kFillColourAt = 20;
// Bodies shorter than this give a ShapeStyle with every field at its default.
constexpr qsizetype kStyleSize = 24;

// A LOGFONT: five 32-bit numbers, eight bytes of flags, then the face's
// name in 32 bytes.
constexpr qsizetype kFaceNameAt = 28;
// Fixed width of the face name field; the name need not end in a NUL inside it.
constexpr qsizetype kFaceNameSize = 32;

// The outline's weight is a step of a list; LibreOffice draws steps 0, 1
// and 2 one, three and four pixels wide at 96 dots per inch.
constexpr std::array<double, 3> kLineWeightPoints = {0.75, 2.25, 3.0};
// A weight step of 1 gives 2.25 × 12700 = 28575 EMU.
constexpr double kEmuPerPoint = 12700;

} // namespace

deck::ColourRef colourAt(QByteArrayView stream, qsizetype at)
{
    // Bytes 0 to 2 are packed as 0xRRGGBB, so 0A 14 1E FE gives 0x0A141E; tags from 8 up to 0xFD
    // and 0xFF give a default ColourRef.
    const quint8 tag = bytes::readU8(stream, at + 3);
    if (tag == kRgbTag)
        return deck::ColourRef::fromRgb(quint32(bytes::readU8(stream, at)) << 16
                                        | quint32(bytes::readU8(stream, at + 1)) << 8
                                        | bytes::readU8(stream, at + 2));
    if (tag < kSchemeColours)
        return deck::ColourRef::fromScheme(tag);
    return {};
}

ShapeStyle readShapeStyle(QByteArrayView stream, const Record &style)
{
    ShapeStyle result;
    if (style.bodySize() < kStyleSize)
        return result;
    const qsizetype at = style.bodyBegin;
    if (bytes::readU8(stream, at + kLineKindAt) == 0) {
        result.line.visible = true;
        result.line.colour = colourAt(stream, at + kLineColourAt);
        // A weight byte of 3 or more leaves the outline at its default width.
        if (const quint8 weight = bytes::readU8(stream, at + kLineWeightAt);
            weight < kLineWeightPoints.size())
            result.line.width = kLineWeightPoints[weight] * kEmuPerPoint;
    }
    if (bytes::readU8(stream, at + kFillKindAt) == 0) {
        result.fill.type = deck::Fill::Type::Solid;
        result.fill.colour = colourAt(stream, at + kFillColourAt);
    }
    return result;
}

std::optional<deck::ColourScheme> readScheme(QByteArrayView stream, const Record &scheme)
{
    // The count word must be exactly eight and the body at least 4 + 32 = 36 bytes.
    if (scheme.bodySize() < 4 + 4 * kSchemeColours
        || bytes::readU32(stream, scheme.bodyBegin) != quint32(kSchemeColours))
        return std::nullopt;
    deck::ColourScheme result;
    for (int index = 0; index < kSchemeColours; ++index) {
        const qsizetype at = scheme.bodyBegin + 4 + 4 * index;
        // Each entry's fourth byte is not read; scheme colours are always plain RGB.
        result.colours[std::size_t(index)] = quint32(bytes::readU8(stream, at)) << 16
                                             | quint32(bytes::readU8(stream, at + 1)) << 8
                                             | bytes::readU8(stream, at + 2);
    }
    return result;
}

std::vector<QString> readFontList(QByteArrayView stream, const Record &environment)
{
    std::vector<QString> fonts;
    const auto list = firstChild(stream, environment, rt95::kFontList);
    if (!list)
        return fonts;
    // Every font entry adds one name, empty when its LOGFONT is missing or short, so positions
    // stay equal to the numbers that character runs use.
    forEachChild(stream, *list, [&](const Record &entry) {
        if (entry.type != rt95::kFontEntry)
            return;
        QString face;
        if (const auto font = firstChild(stream, entry, rt95::kLogFont);
            font && font->bodySize() >= kFaceNameAt + kFaceNameSize) {
            const QByteArrayView name = stream.sliced(font->bodyBegin + kFaceNameAt, kFaceNameSize);
            // With no NUL the whole 32-byte field becomes the name.
            const qsizetype end = name.indexOf('\0');
            face = QString::fromLatin1(end < 0 ? name : name.first(end));
        }
        fonts.push_back(face);
    });
    return fonts;
}

} // namespace calvenne::ppt::ppt95
