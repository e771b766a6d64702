// A chart's words in the deck model: its title, the axes' labels and
// titles, data labels and legend, each a text box of the chart frame in the
// text properties the chart part gives, placed around the plot; and the
// number formats they are shown in.
#include "ChartFixtures.h"
#include "ChartNumberFormat.h"
#include "PptxReader.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace calvenne::pptx {
namespace {

QString textOf(const deck::ShapeModel &shape)
{
    QString text;
    for (const deck::Paragraph &paragraph : shape.text->paragraphs) {
        for (const deck::TextRun &run : paragraph.runs)
            text += run.text;
    }
    return text;
}

// The chart of a one-slide deck.
deck::ShapeModel chartOf(const QByteArray &chartXml, const QByteArray &themeOverride = {})
{
    const deck::DeckModel deck = readPptxDeck(test::chartDeck(chartXml, themeOverride));
    const auto &shapes = deck.slides.at(0).shapes;
    EXPECT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes.at(0).kind, deck::ShapeModel::Kind::Chart);
    return shapes.at(0);
}

// The chart's text boxes saying `text`.
std::vector<const deck::ShapeModel *> saying(const deck::ShapeModel &chart, const QString &text)
{
    std::vector<const deck::ShapeModel *> found;
    for (const deck::ShapeModel &child : chart.children) {
        if (child.text && textOf(child) == text)
            found.push_back(&child);
    }
    return found;
}

const deck::ShapeModel &only(const deck::ShapeModel &chart, const QString &text)
{
    const auto found = saying(chart, text);
    EXPECT_EQ(found.size(), 1u) << text.toStdString();
    static const deck::ShapeModel none;
    return found.empty() ? none : *found.front();
}

const deck::CharProps &firstRun(const deck::ShapeModel &shape)
{
    return shape.text->paragraphs.at(0).runs.at(0).props;
}

// The filled rectangles of a chart whose colour is `rgb`: bars, then legend keys.
std::vector<QRectF> barsIn(const deck::ShapeModel &chart, quint32 rgb)
{
    std::vector<QRectF> bars;
    for (const deck::ShapeModel &child : chart.children) {
        if (!child.text && child.kind == deck::ShapeModel::Kind::AutoShape
            && child.fill.type == deck::Fill::Type::Solid && child.fill.colour.rgb == rgb)
            bars.push_back(child.anchor);
    }
    return bars;
}

TEST(PptxChartTest, BarChartShowsItsTitleTicksLabelsAxisTitlesAndLegend)
{
    const deck::ShapeModel chart = chartOf(test::barChartXml());
    // The title in its own runs' properties, over the plot.
    const deck::ShapeModel &title = only(chart, "Sales");
    EXPECT_EQ(firstRun(title).size, 20.0);
    EXPECT_EQ(firstRun(title).bold, true);
    EXPECT_EQ(firstRun(title).colour->rgb, 0xFF0000u);

    // Values up to 1 in "0%", by a round step to a little above the largest.
    for (const char *tick : {"0%", "20%", "40%", "60%", "80%", "100%", "120%"})
        EXPECT_EQ(saying(chart, tick).size(), 1u) << tick;
    const deck::ShapeModel &q1 = only(chart, "Q1");
    const deck::ShapeModel &q2 = only(chart, "Q2");
    EXPECT_LT(q1.anchor.left(), q2.anchor.left());
    // Axis titles: bold, the value axis's reading upwards beside the ticks.
    const deck::ShapeModel &share = only(chart, "Share");
    EXPECT_EQ(share.text->flow, deck::TextBody::Flow::Upwards);
    EXPECT_LT(share.anchor.right(), only(chart, "0%").anchor.right());
    EXPECT_EQ(firstRun(share).bold, true);
    EXPECT_GT(only(chart, "Quarter").anchor.top(), q1.anchor.top());

    // Each bar labelled just above it, in the labels' own format and style.
    const std::vector<QRectF> north = barsIn(chart, 0x4472C4); // accent 1
    const std::vector<QRectF> south = barsIn(chart, 0xED7D31); // accent 2
    ASSERT_EQ(north.size(), 3u);                               // two bars and the legend's key
    ASSERT_EQ(south.size(), 3u);
    const std::vector<std::pair<const char *, QRectF>> labelled{
        {"25.0%", north[0]}, {"50.0%", north[1]}, {"75.0%", south[0]}, {"100.0%", south[1]}};
    for (const auto &[text, bar] : labelled) {
        const deck::ShapeModel &label = only(chart, text);
        EXPECT_LE(label.anchor.bottom(), bar.top()) << text;
        EXPECT_GT(label.anchor.bottom(), bar.top() - 0.2 * 914400) << text;
        EXPECT_NEAR(label.anchor.center().x(), bar.center().x(), 1) << text;
        EXPECT_EQ(firstRun(label).size, 9.0);
        EXPECT_EQ(firstRun(label).bold, true);
    }
    EXPECT_LT(title.anchor.bottom(), std::min(north[1].top(), south[1].top()));

    // The legend below everything else, a key in each series' colour left
    // of its name.
    const deck::ShapeModel &northEntry = only(chart, "North");
    const deck::ShapeModel &southEntry = only(chart, "South");
    EXPECT_GT(northEntry.anchor.top(), only(chart, "Quarter").anchor.top());
    EXPECT_LT(northEntry.anchor.left(), southEntry.anchor.left());
    const QRectF &key = north[2];
    EXPECT_GT(key.top(), q1.anchor.bottom());
    EXPECT_LT(key.right(), northEntry.anchor.left());
    EXPECT_GT(key.bottom(), northEntry.anchor.top());
    // Words are drawn over the plot's shapes.
    const auto firstText =
        std::find_if(chart.children.begin(), chart.children.end(),
                     [](const deck::ShapeModel &c) { return c.text.has_value(); });
    EXPECT_TRUE(std::none_of(firstText, chart.children.end(), [](const deck::ShapeModel &c) {
        return c.kind == deck::ShapeModel::Kind::AutoShape && c.anchor.height() > 914400 / 2;
    }));
}

TEST(PptxChartTest, LineChartIsTitledByItsSeriesAndLabelsItsPointsAbove)
{
    const deck::ShapeModel chart = chartOf(test::lineChartXml());
    // The title above, the legend's entry beside the plot.
    const auto named = saying(chart, "Visits");
    ASSERT_EQ(named.size(), 2u);
    const bool titleFirst = named[0]->anchor.top() < named[1]->anchor.top();
    const deck::ShapeModel &title = *named[titleFirst ? 0 : 1];
    const deck::ShapeModel *legend = named[titleFirst ? 1 : 0];
    EXPECT_EQ(firstRun(title).bold, true);
    EXPECT_EQ(firstRun(title).size, 18.0);
    // Segments from point to point; each point's label above its point.
    std::vector<QPointF> points;
    for (const deck::ShapeModel &child : chart.children) {
        if (child.kind == deck::ShapeModel::Kind::Line && child.line.width > 20000) {
            const QRectF box = child.anchor;
            points.push_back(child.flipV ? box.bottomLeft() : box.topLeft());
            points.push_back(child.flipV ? box.topRight() : box.bottomRight());
        }
    }
    // Two segments, then the legend's key.
    ASSERT_EQ(points.size(), 6u);
    const QList<std::pair<const char *, QPointF>> labelled{
        {"1", points[0]}, {"3", points[1]}, {"2", points[3]}};
    for (const auto &[text, point] : labelled) {
        const auto found = saying(chart, text);
        // The value axis shows the same numbers: the label is the one by the point.
        const auto label = std::find_if(found.begin(), found.end(), [&](const deck::ShapeModel *s) {
            return std::abs(s->anchor.center().x() - point.x()) < 1;
        });
        ASSERT_NE(label, found.end()) << text;
        EXPECT_LE((*label)->anchor.bottom(), point.y()) << text;
    }
    // The legend beside the plot: a stroke in the series' colour by its name.
    const QPointF keyStart = points[4], keyEnd = points[5];
    EXPECT_GT(keyStart.x(), points[3].x());
    EXPECT_LE(keyEnd.x(), legend->anchor.left());
    EXPECT_NEAR(keyStart.y(), legend->anchor.center().y(), 1);
}

TEST(PptxChartTest, PieLabelsItsSlicesByNameAndShareAndNamesThemInTheLegend)
{
    const deck::ShapeModel chart = chartOf(test::pieChartXml());
    std::vector<const deck::ShapeModel *> slices;
    for (const deck::ShapeModel &child : chart.children) {
        if (child.geometry.preset == u"pie")
            slices.push_back(&child);
    }
    ASSERT_EQ(slices.size(), 3u);
    const QRectF circle = slices[0]->anchor;
    for (const char *text : {"Apples, 50%", "Pears, 25%", "Plums, 25%"}) {
        const deck::ShapeModel &label = only(chart, text);
        EXPECT_TRUE(circle.contains(label.anchor.center())) << text;
        EXPECT_EQ(firstRun(label).size, 14.0); // the chart's own size
    }
    // Apples, the first half clockwise from the top, are labelled right of
    // the middle; the other two left of it.
    EXPECT_GT(only(chart, "Apples, 50%").anchor.center().x(), circle.center().x());
    EXPECT_LT(only(chart, "Plums, 25%").anchor.center().x(), circle.center().x());
    // No title: deleted.
    EXPECT_TRUE(saying(chart, "Fruit").empty());
    // The legend right of the pie names each slice beside a key of its colour.
    double lastTop = -1;
    for (std::size_t i = 0; i < 3; ++i) {
        const QString name = QStringList{"Apples", "Pears", "Plums"}[int(i)];
        const deck::ShapeModel &entry = only(chart, name);
        EXPECT_GT(entry.anchor.left(), circle.right());
        EXPECT_GT(entry.anchor.top(), lastTop);
        lastTop = entry.anchor.top();
        const quint32 colour = slices[i]->fill.colour.rgb;
        EXPECT_TRUE(std::any_of(chart.children.begin(), chart.children.end(), [&](const auto &c) {
            return !c.text && c.geometry.preset.isEmpty() && c.fill.colour.rgb == colour
                   && c.anchor.center().y() > entry.anchor.top()
                   && c.anchor.center().y() < entry.anchor.bottom();
        })) << name.toStdString();
    }
}

// A chart with a theme of its own takes its colours from it, not from the
// slide's theme; text that sets no colour is in the chart theme's text colour.
TEST(PptxChartTest, ThemeOverrideColoursTheChart)
{
    const deck::ShapeModel chart =
        chartOf(test::barChartXml(), R"(<a:dk1><a:srgbClr val="0000AA"/></a:dk1>
<a:accent1><a:srgbClr val="123456"/></a:accent1>)");
    EXPECT_EQ(barsIn(chart, 0x123456).size(), 2u + 1u); // two bars and the legend's key
    EXPECT_TRUE(barsIn(chart, 0x4472C4).empty());
    EXPECT_EQ(firstRun(only(chart, "Q1")).colour->rgb, 0x0000AAu);
    EXPECT_EQ(firstRun(only(chart, "Sales")).colour->rgb, 0xFF0000u);
}

struct FormatCase {
    double value;
    const char *code;
    const char *shown;
};

TEST(ChartNumberFormatTest, ShowsValuesAsTheirCodesSay)
{
    const FormatCase cases[] = {
        {8.200000000000001, "General", "8.2"},
        {-0.5, "", "-0.5"},
        {1e12, "General", "1.00000E+12"},
        {1234.5, "#,##0", "1,235"},
        {1234567, "#,##0.00", "1,234,567.00"},
        {0.256, "0%", "26%"},
        {0.5, "0.0%", "50.0%"},
        {-3, "0.00", "-3.00"},
        {-3, "0.00;(0.00)", "(3.00)"},
        {0, "0;-0;\"none\"", "none"},
        {5, "$#,##0", "$5"},
        {12, "[$€-407]#,##0", "€12"},
        {3, "0\" pts\"", "3 pts"},
        {1500000, "0.0,,\"M\"", "1.5M"},
        {0.25, "#.00", ".25"},
        {7, "00", "07"},
        {2.5, "0.##", "2.5"},
        {-0.001, "0.0", "0.0"},
        {45000, "m/d/yyyy", "45000"}, // dates are not shown as dates
        {12345, "0.00E+00", "12345"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(formatChartNumber(c.value, QString::fromUtf8(c.code)), QString::fromUtf8(c.shown))
            << c.code << " " << c.value;
}

} // namespace
} // namespace calvenne::pptx
