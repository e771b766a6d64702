/*
 * Turns a shape's OfficeArt property table (m_properties, whose entries carry a simple value and
 * complex data) into the model's rotation, adjust values, freeform path, fill, line, shadow,
 * picture and text-frame settings. apply drives the other readers. Each one looks properties up
 * through value and flag and supplies its own default when a property is absent. Colours go
 * through colourOf and derivedColourOf. Picture references go through pictureOf, which maps a
 * 1-based blip index onto m_pictureIds. The freeform path comes from two IMsoArray properties
 * decoded by msoArrayOf and vertexAt.
 */
#include "ShapeStyleReader.h"

#include "LittleEndian.h"

#include <QScopeGuard>

#include <limits>

namespace calvenne::ppt {

namespace {

// OfficeArt property ids ([MS-ODRAW] 2.3).
namespace prop {
// Property ids as stored in m_properties. kFirstAdjust to kLastAdjust is an inclusive run of ten
// ids, which apply walks in ascending order.
constexpr quint16 kRotation = 0x0004;
constexpr quint16 kTextLeft = 0x0081;
constexpr quint16 kTextTop = 0x0082;
constexpr quint16 kTextRight = 0x0083;
constexpr quint16 kTextBottom = 0x0084;
constexpr quint16 kWrapText = 0x0085;
constexpr quint16 kAnchorText = 0x0087;
constexpr quint16 kTextFlow = 0x0088;
constexpr quint16 kTextBooleans = 0x00BF;
constexpr quint16 kCropTop = 0x0100;
constexpr quint16 kCropBottom = 0x0101;
constexpr quint16 kCropLeft = 0x0102;
constexpr quint16 kCropRight = 0x0103;
constexpr quint16 kBlip = 0x0104;
constexpr quint16 kPictureTransparent = 0x0107;
constexpr quint16 kGeoLeft = 0x0140;
constexpr quint16 kGeoTop = 0x0141;
constexpr quint16 kGeoRight = 0x0142;
constexpr quint16 kGeoBottom = 0x0143;
constexpr quint16 kVertices = 0x0145;
constexpr quint16 kSegmentInfo = 0x0146;
constexpr quint16 kFirstAdjust = 0x0147;
constexpr quint16 kLastAdjust = 0x0150;
constexpr quint16 kFillType = 0x0180;
constexpr quint16 kFillColour = 0x0181;
constexpr quint16 kFillOpacity = 0x0182;
constexpr quint16 kFillBackColour = 0x0183;
constexpr quint16 kFillBackOpacity = 0x0184;
constexpr quint16 kFillBlip = 0x0186;
constexpr quint16 kFillAngle = 0x018B;
constexpr quint16 kFillFocus = 0x018C;
constexpr quint16 kFillStyleFlags = 0x01BF;
constexpr quint16 kLineColour = 0x01C0;
constexpr quint16 kLineWidth = 0x01CB;
constexpr quint16 kLineDashing = 0x01CE;
constexpr quint16 kLineStartArrow = 0x01D0;
constexpr quint16 kLineEndArrow = 0x01D1;
constexpr quint16 kLineStyleFlags = 0x01FF;
constexpr quint16 kShadowColour = 0x0201;
constexpr quint16 kShadowOpacity = 0x0204;
constexpr quint16 kShadowOffsetX = 0x0205;
constexpr quint16 kShadowOffsetY = 0x0206;
constexpr quint16 kShadowStyleFlags = 0x023F;
} // namespace prop

// Bits of the text, fill and line property sets.
constexpr int kFitShapeToTextBit = 1;
constexpr int kFilledBit = 4;
constexpr int kLineBit = 3;
constexpr int kShadowBit = 1;

// Fill types.
constexpr quint32 kFillSolid = 0;
constexpr quint32 kFillPattern = 1;
constexpr quint32 kFillTexture = 2;
constexpr quint32 kFillPicture = 3;
constexpr quint32 kFillBackground = 9;

// OfficeArtCOLORREF flags (its high byte).
constexpr quint32 kSchemeIndex = 0x08;
constexpr quint32 kSystemIndex = 0x10;

// Reads the value as signed 16.16 fixed point: 0x00010000 gives 1.0, 0x00008000 gives 0.5 and
// 0xFFFF0000 gives -1.0.
double fixed16(quint32 value)
{
    return double(qint32(value)) / 65536.0;
}

// The elements of an IMsoArray: its count, then the size of an element
// (0xFFF0 standing for 4), then the elements. Counts beyond the data there
// are cut to it.
struct MsoArray {
    QByteArrayView data;
    qsizetype count = 0;
    qsizetype elementSize = 0;
};

MsoArray msoArrayOf(QByteArrayView data)
{
    // The 6-byte header holds the count at byte 0 and the element size at byte 4; bytes 2 and 3
    // are not read. Example: a count of 10, an element size of 4 and 20 bytes after the header
    // give a count of 5.
    constexpr qsizetype kHeader = 6;
    MsoArray array;
    if (data.size() < kHeader)
        return array;
    array.elementSize = bytes::readU16(data, 4);
    if (array.elementSize == 0xFFF0)
        array.elementSize = 4;
    // An element size of 0 leaves the array empty, so callers see a count of 0.
    if (array.elementSize <= 0)
        return array;
    array.data = data.sliced(kHeader);
    array.count =
        std::min<qsizetype>(bytes::readU16(data, 0), array.data.size() / array.elementSize);
    return array;
}

// A vertex; none when a coordinate names a formula of the shape's guides
// (0x8000 and up in 16 bits, 0x80000000 and up in 32), which we do not
// evaluate.
std::optional<QPointF> vertexAt(const MsoArray &vertices, qsizetype index)
{
    // Elements of 8 bytes or more are read as two 32-bit coordinates, smaller ones as two 16-bit
    // coordinates, both signed.
    const qsizetype at = index * vertices.elementSize;
    if (vertices.elementSize >= 8) {
        const quint32 x = bytes::readU32(vertices.data, at),
                      y = bytes::readU32(vertices.data, at + 4);
        // Only values whose top 24 bits are 0x800000 are treated as guide references here.
        if ((x >> 8) == 0x800000 || (y >> 8) == 0x800000)
            return std::nullopt;
        return QPointF(qint32(x), qint32(y));
    }
    const quint16 x = bytes::readU16(vertices.data, at), y = bytes::readU16(vertices.data, at + 2);
    // Example: a 16-bit x of 0x8003 has high byte 0x80, so the vertex is absent, while 0xFFFF
    // reads as -1.
    if ((x >> 8) == 0x80 || (y >> 8) == 0x80)
        return std::nullopt;
    return QPointF(qint16(x), qint16(y));
}

deck::Line::Dash dashOf(quint32 style)
{
    // Several stored styles share one model dash. A value of 0, and any value not listed, draws
    // solid.
    switch (style) {
    case 1:
    case 6: return deck::Line::Dash::Dash;
    case 2:
    case 5: return deck::Line::Dash::Dot;
    case 3:
    case 8:
    case 9: return deck::Line::Dash::DashDot;
    case 4:
    case 10: return deck::Line::Dash::DashDotDot;
    case 7: return deck::Line::Dash::LongDash;
    default: return deck::Line::Dash::Solid;
    }
}

} // namespace

std::optional<quint32> ShapeStyleReader::value(quint16 id) const
{
    // No entry means nothing is returned, so each caller supplies its own default with value_or.
    const auto found = m_properties.constFind(id);
    if (found == m_properties.constEnd())
        return std::nullopt;
    return found->value;
}

std::optional<bool> ShapeStyleReader::flag(quint16 id, int bit) const
{
    const auto bits = value(id);
    // When the use bit (bit + 16) is clear, the flag counts as unset and the caller's default
    // applies. Example with bit 3: 0x00080008 gives true, 0x00080000 gives false, 0x00000008 gives
    // nothing.
    if (!bits || !(*bits & (1u << (bit + 16))))
        return std::nullopt;
    return bool(*bits & (1u << bit));
}

int ShapeStyleReader::pictureOf(quint32 blipIndex) const
{
    // Index 0 means no picture. Index 1 picks m_pictureIds[0]. An index past the list gives -1,
    // which callers read as no picture.
    if (blipIndex == 0 || blipIndex > m_pictureIds.size())
        return -1;
    return m_pictureIds[blipIndex - 1];
}

deck::ColourRef ShapeStyleReader::colourOf(quint32 value)
{
    // The scheme flag is tested first, so a value with both flags reads as a scheme colour.
    // Example: 0x08000002 gives scheme entry 2; 0x000000FF, with no flags, gives RGB 0xFF0000.
    const quint32 flags = value >> 24;
    if (flags & kSchemeIndex)
        return deck::ColourRef::fromScheme(int(value & 0xFF));
    // System colours and "the shape's fill/line colour" indexes: what they
    // stand for is the drawing program's, and the common case is the scheme
    // text colour.
    if (flags & kSystemIndex)
        return deck::ColourRef::fromScheme(deck::ColourScheme::Text);
    return deck::ColourRef::fromRgb(rgbOfStoredColour(value));
}

deck::ColourRef ShapeStyleReader::derivedColourOf(quint32 value, const deck::ColourRef &fillColour)
{
    // A system-colour index of 0xF0 is "the fill colour", changed as the
    // next byte says by the third (in 255ths).
    constexpr quint32 kFillColourIndex = 0xF0;
    // Anything but the system-flagged index 0xF0 goes through colourOf unchanged. Example:
    // 0x108001F0 gives the fill colour darkened, with change nibble 1 and amount 0x80/255, about
    // 0.5.
    if (!((value >> 24) & kSystemIndex) || (value & 0xFF) != kFillColourIndex)
        return colourOf(value);
    deck::ColourRef colour = fillColour;
    const quint32 change = (value >> 8) & 0x0F;
    colour.amount = ((value >> 16) & 0xFF) / 255.0;
    // Only the low nibble of the change byte is used; a value other than 1 or 2 keeps the fill
    // colour with no change.
    colour.change = change == 1   ? deck::ColourRef::Change::Darken
                    : change == 2 ? deck::ColourRef::Change::Lighten
                                  : deck::ColourRef::Change::None;
    return colour;
}

deck::Fill ShapeStyleReader::fill(bool filledByDefault) const
{
    deck::Fill fill;
    // Without the filled bit and its use bit, filledByDefault decides; an unfilled shape gets a
    // default-constructed Fill.
    if (!flag(prop::kFillStyleFlags, kFilledBit).value_or(filledByDefault))
        return fill;
    // An absent type counts as solid, and absent colours as 0x00FFFFFF, which colourOf reads as
    // white RGB. Absent opacities read as 0x10000, that is 1.0.
    const quint32 type = value(prop::kFillType).value_or(kFillSolid);
    fill.colour = colourOf(value(prop::kFillColour).value_or(0x00FFFFFF));
    // The back colour may be derived from the front one, so fill.colour has to be set before this
    // line.
    fill.colour2 = derivedColourOf(value(prop::kFillBackColour).value_or(0x00FFFFFF), fill.colour);
    fill.opacity = std::clamp(fixed16(value(prop::kFillOpacity).value_or(0x10000)), 0.0, 1.0);
    fill.opacity2 = std::clamp(fixed16(value(prop::kFillBackOpacity).value_or(0x10000)), 0.0, 1.0);
    fill.gradientAngle = fixed16(value(prop::kFillAngle).value_or(0));
    // The file's focus is where the second colour stands, the first
    // standing at both ends around it; below 0 the other way round.
    const double focus =
        std::clamp(double(qint32(value(prop::kFillFocus).value_or(0))), -100.0, 100.0);
    // The focus is clamped to -100..100, and the colours and opacities swap only strictly between
    // 0 and 100. Examples: 50 swaps and keeps 50; -50 keeps the order and gives 50; 100 keeps the
    // order; -100 gives 0.
    if (focus > 0 && focus < 100) {
        std::swap(fill.colour, fill.colour2);
        std::swap(fill.opacity, fill.opacity2);
    }
    fill.gradientFocus = focus <= -100 ? 0 : std::abs(focus);
    // Picture and texture fills need a blip that pictureOf resolves. Otherwise they fall back to a
    // solid fill in the colour already read.
    if (type == kFillPicture || type == kFillTexture) {
        fill.picture = pictureOf(value(prop::kFillBlip).value_or(0));
        fill.type = fill.picture >= 0 ? deck::Fill::Type::Picture : deck::Fill::Type::Solid;
    } else if (type == kFillPattern) {
        // The pattern is a small bitmap repeated at its own size; without
        // one, the fill colour stands for it.
        fill.picture = pictureOf(value(prop::kFillBlip).value_or(0));
        fill.type = fill.picture >= 0 ? deck::Fill::Type::Picture : deck::Fill::Type::Solid;
        // With no resolved bitmap, pattern stays false and tileScale keeps its default.
        fill.pattern = fill.picture >= 0;
        if (fill.pattern)
            fill.tileScale = QSizeF(1, 1);
    } else if (type == kFillSolid) {
        fill.type = deck::Fill::Type::Solid;
    } else if (type == kFillBackground) {
        // A background fill reads as no fill. Any other unnamed type becomes a gradient built from
        // the colours, opacities, angle and focus read above.
        fill.type = deck::Fill::Type::None;
    } else {
        fill.type = deck::Fill::Type::Gradient;
    }
    return fill;
}

deck::Line ShapeStyleReader::line(bool visibleByDefault) const
{
    deck::Line line;
    // Without the line bit's use bit, visibleByDefault decides. An absent colour reads as 0, black
    // RGB with no flags.
    line.visible = flag(prop::kLineStyleFlags, kLineBit).value_or(visibleByDefault);
    line.colour = colourOf(value(prop::kLineColour).value_or(0));
    line.width = value(prop::kLineWidth).value_or(9525);
    line.dash = dashOf(value(prop::kLineDashing).value_or(0));
    // Any nonzero arrow value counts as an arrow, whatever its kind.
    line.arrowAtStart = value(prop::kLineStartArrow).value_or(0) != 0;
    line.arrowAtEnd = value(prop::kLineEndArrow).value_or(0) != 0;
    return line;
}

double ShapeStyleReader::rotation() const
{
    // The rotation is passed on as the 16.16 value, with no further conversion.
    return fixed16(value(prop::kRotation).value_or(0));
}

void ShapeStyleReader::apply(deck::ShapeModel &shape, bool filledByDefault,
                             bool outlinedByDefault) const
{
    shape.rotation = rotation();
    // A file keeps only the adjust values that differ from the type's
    // defaults, so a later one may come without those before it.
    constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
    // The ids ascend, so resizing to the id's offset before each push_back puts every value at its
    // own index and fills skipped ones with NaN. Example: only 0x0149 gives NaN, NaN, value;
    // 0x0147 and 0x0149 give value, NaN, value.
    for (quint16 id = prop::kFirstAdjust; id <= prop::kLastAdjust; ++id) {
        if (const auto adjust = value(id)) {
            shape.geometry.adjust.resize(id - prop::kFirstAdjust, kUnset);
            shape.geometry.adjust.push_back(double(qint32(*adjust)));
        }
    }
    readFreeform(shape.geometry);
    shape.fill = fill(filledByDefault);
    shape.line = line(outlinedByDefault);
    // A shadow is added only when the shadow bit is set along with its use bit. Absent colour,
    // opacity and offsets fall back to the defaults below, and the opacity is clamped to 0..1.
    if (flag(prop::kShadowStyleFlags, kShadowBit).value_or(false)) {
        deck::Shadow shadow;
        shadow.colour = colourOf(value(prop::kShadowColour).value_or(0x808080));
        shadow.opacity =
            std::clamp(fixed16(value(prop::kShadowOpacity).value_or(0x10000)), 0.0, 1.0);
        shadow.offsetX = qint32(value(prop::kShadowOffsetX).value_or(25400));
        shadow.offsetY = qint32(value(prop::kShadowOffsetY).value_or(25400));
        shape.shadow = shadow;
    }
    // The picture settings apply only when a blip property exists. An unresolvable index still
    // stores -1 in shape.picture. The crop values are 16.16 and are passed in the left, top,
    // right, bottom order that QMarginsF takes.
    if (const auto blip = value(prop::kBlip)) {
        shape.picture = pictureOf(*blip);
        if (const auto transparent = value(prop::kPictureTransparent))
            shape.transparentColour = colourOf(*transparent);
        shape.crop = QMarginsF(fixed16(value(prop::kCropLeft).value_or(0)),
                               fixed16(value(prop::kCropTop).value_or(0)),
                               fixed16(value(prop::kCropRight).value_or(0)),
                               fixed16(value(prop::kCropBottom).value_or(0)));
    }
    // apply never creates a text body; the frame settings go only to a shape whose text is already
    // set.
    if (shape.text)
        applyTextFrame(*shape.text);
}

void ShapeStyleReader::readFreeform(deck::Geometry &geometry) const
{
    const auto vertexData = m_properties.constFind(prop::kVertices);
    if (vertexData == m_properties.constEnd())
        return;
    // The vertex bytes sit in the property's complex data, not in its simple value.
    const MsoArray vertices = msoArrayOf(vertexData->complexData);
    // With no vertices the geometry is left as it was, pathSpace included.
    if (vertices.count == 0)
        return;
    // The four geo properties give the corners, with 0,0 and 21600,21600 used for those that are
    // absent.
    geometry.pathSpace = QRectF(QPointF(qint32(value(prop::kGeoLeft).value_or(0)),
                                        qint32(value(prop::kGeoTop).value_or(0))),
                                QPointF(qint32(value(prop::kGeoRight).value_or(21600)),
                                        qint32(value(prop::kGeoBottom).value_or(21600))));
    qsizetype next = 0;
    bool usesGuides = false;
    const auto take = [&]() {
        // Past the last vertex, take() keeps returning the last one instead of reading out of
        // range. A guide vertex marks usesGuides and stands in as 0,0.
        const auto vertex = vertexAt(vertices, std::min(next++, vertices.count - 1));
        usesGuides = usesGuides || !vertex;
        return vertex.value_or(QPointF());
    };
    // An outline drawn from formulas is left out rather than drawn wrong.
    const auto dropIfGuided = qScopeGuard([&] {
        if (usesGuides)
            geometry.path.clear();
    });
    const auto segmentData = m_properties.constFind(prop::kSegmentInfo);
    const MsoArray segments =
        segmentData == m_properties.constEnd() ? MsoArray{} : msoArrayOf(segmentData->complexData);
    if (segments.count == 0) {
        // Without segments the vertices make one line.
        geometry.path.push_back({deck::PathStep::Kind::MoveTo, {take()}});
        while (next < vertices.count)
            geometry.path.push_back({deck::PathStep::Kind::LineTo, {take()}});
        return;
    }
    // A segment word keeps its kind in the top 3 bits and its count in the low 13, with a count of
    // 0 read as 1. Example: 0x2001 is one curve, 0x4000 a MoveTo, 0x6001 a Close, 0x8000 the end.
    // The loop also stops once take() has run past the vertices.
    for (qsizetype i = 0; i < segments.count && next <= vertices.count; ++i) {
        const quint16 segment = bytes::readU16(segments.data, i * segments.elementSize);
        const int count = std::max(1, segment & 0x1FFF);
        switch (segment >> 13) {
        case 0: // lines
            for (int n = 0; n < count && next < vertices.count; ++n)
                geometry.path.push_back({deck::PathStep::Kind::LineTo, {take()}});
            break;
        case 1: // curves, three vertices each
            // A curve is added only while three vertices remain; a shorter tail is dropped.
            for (int n = 0; n < count && next + 2 < vertices.count; ++n) {
                const QPointF first = take(), second = take(), end = take();
                geometry.path.push_back({deck::PathStep::Kind::CurveTo, {first, second, end}});
            }
            break;
        // MoveTo and Close ignore the count and add exactly one step each.
        case 2: geometry.path.push_back({deck::PathStep::Kind::MoveTo, {take()}}); break;
        case 3: geometry.path.push_back({deck::PathStep::Kind::Close, {}}); break;
        case 4: // end of the path
            return;
        default: // escapes: their vertices are skipped, what they draw left out
            // Kinds 5 to 7 skip as many vertices as their low byte says. A skip past the end stops
            // the loop at its next check.
            next += segment & 0xFF;
            break;
        }
    }
}

void ShapeStyleReader::applyTextFrame(deck::TextBody &body) const
{
    // Absent insets take the fixed defaults. Wrapping is on for every wrap value except 2.
    body.insetLeft = qint32(value(prop::kTextLeft).value_or(91440));
    body.insetTop = qint32(value(prop::kTextTop).value_or(45720));
    body.insetRight = qint32(value(prop::kTextRight).value_or(91440));
    body.insetBottom = qint32(value(prop::kTextBottom).value_or(45720));
    body.wrap = value(prop::kWrapText).value_or(0) != 2;
    // Anchor values 1, 4 and 7 centre the text vertically, and 2, 5 and 8 put it at the bottom. 0,
    // which is also the default, and any other value put it at the top.
    switch (value(prop::kAnchorText).value_or(0)) {
    case 1:
    case 4:
    case 7: body.anchor = deck::TextBody::Anchor::Middle; break;
    case 2:
    case 5:
    case 8: body.anchor = deck::TextBody::Anchor::Bottom; break;
    default: body.anchor = deck::TextBody::Anchor::Top; break;
    }
    // Only flow values 1, 3 and 5 change the flow; with any other value, body.flow keeps what it
    // had.
    const quint32 flow = value(prop::kTextFlow).value_or(0);
    if (flow == 1 || flow == 3 || flow == 5)
        body.flow = deck::TextBody::Flow::Downwards;
    // A frame that grows with its text never shrinks it.
    if (flag(prop::kTextBooleans, kFitShapeToTextBit).value_or(false))
        body.shrinkOnOverflow = false;
}

} // namespace calvenne::ppt
