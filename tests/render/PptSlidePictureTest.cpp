// A .ppt slide read and drawn: what the binary reader hands the renderer
// shows up where the slide has it.
#include "PictureCache.h"
#include "PptFixtureBuilder.h"
#include "PptReader.h"
#include "SlidePainter.h"

#include <QImage>

#include <gtest/gtest.h>

namespace calvenne::render {
namespace {

using namespace pptfixture;

constexpr int kDpi = 96;

QImage drawn(const QList<QByteArray> &shapes)
{
    SlideFixture slide;
    slide.shapes = shapes;
    const deck::DeckModel deck = ppt::readPptDeck(pptFile(pptfixture::deck({slide})));
    PictureCache pictures;
    return SlidePainter::render(deck, 0, kDpi, pictures);
}

QRgb at(const QImage &image, double xInches, double yInches)
{
    return image.pixel(int(xInches * kDpi), int(yInches * kDpi)) & 0xFFFFFF;
}

// A vertex of an array of 8-byte (32-bit coordinates) or 4-byte elements.
QByteArray vertex(quint16 elementSize, qint32 x, qint32 y)
{
    if (elementSize == 8)
        return u32(quint32(x)) + u32(quint32(y));
    return u16(quint16(qint16(x))) + u16(quint16(qint16(y)));
}

// A bar one inch tall across the slide whose top edge starts a little in
// from its left end, the way a master's gradient bar is stored. Writers
// differ on whether an array's stated size counts its 6-byte header; the
// last corner went missing when it did not, drawing the bar as a wedge.
TEST(PptSlidePictureTest, DrawsEveryCornerOfAFreeformWhateverSizeItsArraysState)
{
    constexpr quint16 kFreeform = 0, kGeoRight = 0x0142, kGeoBottom = 0x0143, kVertices = 0x0145,
                      kSegments = 0x0146, kFillColour = 0x0181;
    constexpr quint16 kWide = 8, kNarrow = 0xFFF0; // 32- and 16-bit coordinates
    const QByteArray segments = msoArray(2, {u16(0x4000), u16(0x0003), u16(0x6001), u16(0x8000)});
    struct Case {
        quint16 elementSize;
        bool headerCounted;
    } cases[] = {{kWide, true}, {kWide, false}, {kNarrow, true}, {kNarrow, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "element size " << c.elementSize << ", header counted " << c.headerCounted);
        const auto corner = [&](qint32 x, qint32 y) { return vertex(c.elementSize, x, y); };
        const QByteArray vertices = msoArray(
            c.elementSize, {corner(0, 48), corner(4685, 48), corner(4685, 0), corner(12, 0)});
        const auto stated = [&](const QByteArray &array) -> std::optional<quint32> {
            if (c.headerCounted)
                return std::nullopt;
            return quint32(array.size() - 6);
        };
        const QImage image = drawn({shape(
            kFreeform, {clientAnchor(0, 576, 5760, 1152),
                        properties({{kGeoRight, 4685}, {kGeoBottom, 48}, {kFillColour, 0x0000FF}},
                                   {{kVertices, vertices, stated(vertices)},
                                    {kSegments, segments, stated(segments)}})})});
        EXPECT_EQ(at(image, 1, 1.2), 0xFF0000u); // above the wedge's slope
        EXPECT_EQ(at(image, 9, 1.9), 0xFF0000u);
        EXPECT_EQ(at(image, 5, 0.5), 0xFFFFFFu);
    }
}

} // namespace
} // namespace calvenne::render
