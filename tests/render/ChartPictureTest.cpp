// A chart's words drawn: each text box the reader makes of a chart shows
// ink where it stands, in its colour, with the legend's keys beside them.
#include "ChartFixtures.h"
#include "PictureCache.h"
#include "PptxReader.h"
#include "SlidePainter.h"

#include <QImage>

#include <gtest/gtest.h>

namespace calvenne::render {
namespace {

constexpr double kDpi = 96;
constexpr double kEmuPerInch = 914400;

struct Drawn {
    deck::DeckModel deck;
    QImage image;

    const deck::ShapeModel &chart() const { return deck.slides.at(0).shapes.at(0); }

    // A box of the chart (EMU from its corner) in the picture's pixels.
    QRect onPicture(const QRectF &box) const
    {
        const QRectF slide = box.translated(chart().anchor.topLeft());
        const double scale = kDpi / kEmuPerInch;
        return QRectF(slide.left() * scale, slide.top() * scale, slide.width() * scale,
                      slide.height() * scale)
            .toAlignedRect()
            .intersected(image.rect());
    }

    // Pixels in the box of the text saying `text` for which `inked` holds.
    int inkOf(const QString &text, const std::function<bool(QRgb)> &inked) const
    {
        for (const deck::ShapeModel &child : chart().children) {
            if (!child.text || child.text->paragraphs.at(0).runs.at(0).text != text)
                continue;
            const QRect box = onPicture(child.anchor);
            int count = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x)
                    count += inked(image.pixel(x, y));
            }
            return count;
        }
        ADD_FAILURE() << "no text " << text.toStdString();
        return 0;
    }
};

Drawn drawn(const QByteArray &chartXml)
{
    Drawn result{pptx::readPptxDeck(test::chartDeck(chartXml)), {}};
    PictureCache pictures;
    result.image = SlidePainter::render(result.deck, 0, kDpi, pictures);
    return result;
}

bool dark(QRgb pixel)
{
    return qGray(pixel) < 110;
}

TEST(ChartPictureTest, BarChartWordsAreDrawnWhereTheyStand)
{
    const Drawn bar = drawn(test::barChartXml());
    ASSERT_FALSE(bar.image.isNull());
    EXPECT_GT(
        bar.inkOf("Sales", [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90; }),
        40);
    for (const char *text : {"0%", "100%", "Q1", "Q2", "Share", "Quarter", "25.0%", "North"})
        EXPECT_GT(bar.inkOf(text, dark), 8) << text;
    // The legend's key in the first series' colour.
    const auto key = std::find_if(
        bar.chart().children.rbegin(), bar.chart().children.rend(),
        [](const deck::ShapeModel &c) { return !c.text && c.fill.colour.rgb == 0x4472C4u; });
    ASSERT_NE(key, bar.chart().children.rend());
    const QPoint middle = bar.onPicture(key->anchor).center();
    EXPECT_EQ(bar.image.pixel(middle) & 0xFFFFFF, 0x4472C4u);
}

TEST(ChartPictureTest, PieLabelsAndLegendAreDrawn)
{
    const Drawn pie = drawn(test::pieChartXml());
    // Labels on the slices: light ink on the accent colours counts too.
    const auto notSlice = [](QRgb p) {
        const quint32 rgb = p & 0xFFFFFF;
        return rgb != 0x4472C4u && rgb != 0xED7D31u && rgb != 0xA5A5A5u && rgb != 0xFFFFFFu;
    };
    for (const char *text : {"Apples, 50%", "Pears, 25%", "Plums, 25%"})
        EXPECT_GT(pie.inkOf(text, notSlice), 8) << text;
    for (const char *text : {"Apples", "Pears", "Plums"})
        EXPECT_GT(pie.inkOf(text, dark), 8) << text;
}

} // namespace
} // namespace calvenne::render
