#include "PictureCache.h"
#include "SlidePainter.h"

#include <QImage>

#include <gtest/gtest.h>

namespace calvenne::render {
namespace {

constexpr double kEmuPerInch = 914400;
constexpr double kPixelsPerPoint = 96.0 / 72.0;

deck::TextRun run(const QString &text, double size)
{
    deck::TextRun run;
    run.text = text;
    run.props.size = size;
    run.props.colour = deck::ColourRef::fromRgb(0);
    return run;
}

deck::Paragraph paragraph(std::vector<deck::TextRun> runs)
{
    deck::Paragraph paragraph;
    paragraph.runs = std::move(runs);
    return paragraph;
}

// A text box of the whole 10 in wide slide, `heightInches` tall, drawn at
// 96 dpi.
QImage renderBody(deck::TextBody body, double heightInches)
{
    deck::ShapeModel box;
    box.kind = deck::ShapeModel::Kind::TextBox;
    box.anchor = QRectF(0, 0, 10 * kEmuPerInch, heightInches * kEmuPerInch);
    box.text = std::move(body);
    deck::DeckModel deck;
    deck::SlideModel slide;
    slide.shapes.push_back(std::move(box));
    deck.slides.push_back(std::move(slide));
    PictureCache pictures;
    return SlidePainter::render(deck, 0, 96, pictures);
}

// A text box, by default of the whole 10 x 7.5 in slide, without insets.
QImage renderText(std::vector<deck::Paragraph> paragraphs, double heightInches = 7.5,
                  bool shrinkOnOverflow = false, bool fontLineHeight = false)
{
    deck::TextBody body;
    body.insetLeft = body.insetTop = body.insetRight = body.insetBottom = 0;
    body.paragraphs = std::move(paragraphs);
    body.shrinkOnOverflow = shrinkOnOverflow;
    body.fontLineHeight = fontLineHeight;
    return renderBody(std::move(body), heightInches);
}

// The first row of each band of rows with ink in them, top to bottom.
std::vector<int> inkTops(const QImage &image)
{
    std::vector<int> tops;
    bool inInk = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink && !inInk)
            tops.push_back(y);
        inInk = ink;
    }
    return tops;
}

// Lines of single spacing stand 1.2 times the font size apart, in any
// font; a paragraph's percentage scales that, and points set it outright.
// Text that asks for its font's own line height (table cells) gets the
// drawn font's ascent, descent and line gap instead: 1.15 em for Liberation
// Sans, drawn for Arial, 1.164 em for DejaVu Sans, drawn for Verdana.
TEST(TextPainterTest, SpacesLinesByTheFontSize)
{
    const QString threeLines = QStringLiteral("H\vH\vH");
    struct Case {
        const char *font;
        std::optional<double> lineSpacing;
        double pitchPoints;
        bool fontLineHeight = false;
    } cases[] = {
        {"Arial", std::nullopt, 1.2 * 40},
        {"Times New Roman", std::nullopt, 1.2 * 40},
        {"Arial", 80, 0.8 * 1.2 * 40},
        {"Arial", 150, 1.5 * 1.2 * 40},
        {"Arial", -50, 50},
        {"Arial", std::nullopt, 1.15 * 40, true},
        {"Verdana", std::nullopt, 1.164 * 40, true},
        {"Verdana", 150, 1.5 * 1.164 * 40, true},
    };
    for (const Case &c : cases) {
        deck::Paragraph text = paragraph({run(threeLines, 40)});
        text.runs[0].props.font = QString::fromLatin1(c.font);
        text.props.lineSpacing = c.lineSpacing;
        const std::vector<int> tops = inkTops(renderText({text}, 7.5, false, c.fontLineHeight));
        ASSERT_EQ(tops.size(), 3u) << c.font;
        const double expected = c.pitchPoints * kPixelsPerPoint;
        EXPECT_NEAR(tops[1] - tops[0], expected, 1.0) << c.font << " " << c.lineSpacing.value_or(0);
        EXPECT_NEAR(tops[2] - tops[1], expected, 1.0) << c.font << " " << c.lineSpacing.value_or(0);
    }
}

// Paragraph spacing in percent counts in single lines (1.2 times the font
// size), or in font sizes where the text asks for it (DrawingML text, as
// LibreOffice spaces it); in points it is the same either way.
TEST(TextPainterTest, SpacesParagraphsInLinesOrFontSizes)
{
    struct Case {
        double spaceBefore, spaceAfter;
        bool inFontSizes;
        double gapPoints; // between the two lines, over single spacing
    } cases[] = {
        {50, 0, false, 0.5 * 1.2 * 40},
        {50, 0, true, 0.5 * 40},
        {0, 100, true, 40},
        {-30, 0, false, 30},
        {-30, 0, true, 30},
    };
    for (const Case &c : cases) {
        deck::TextBody body;
        body.insetLeft = body.insetTop = body.insetRight = body.insetBottom = 0;
        body.spacingInFontSizes = c.inFontSizes;
        body.paragraphs = {paragraph({run(QStringLiteral("H"), 40)}),
                           paragraph({run(QStringLiteral("H"), 40)})};
        body.paragraphs[0].props.spaceAfter = c.spaceAfter;
        body.paragraphs[1].props.spaceBefore = c.spaceBefore;
        const std::vector<int> tops = inkTops(renderBody(std::move(body), 7.5));
        ASSERT_EQ(tops.size(), 2u);
        EXPECT_NEAR(tops[1] - tops[0], (1.2 * 40 + c.gapPoints) * kPixelsPerPoint, 1.0)
            << c.spaceBefore << " " << c.spaceAfter << " " << c.inFontSizes;
    }
}

// An empty paragraph that opens the text is a whole single line high,
// whatever proportional spacing it has; text spaced in points keeps it.
TEST(TextPainterTest, KeepsAnOpeningEmptyParagraphASingleLine)
{
    struct Case {
        double lineSpacing, blankPoints;
    } cases[] = {{73, 1.2 * 40}, {120, 1.2 * 40}, {100, 1.2 * 40}, {-60, 60}};
    for (const Case &c : cases) {
        deck::Paragraph blank = paragraph({run(QString(), 40)});
        deck::Paragraph text = paragraph({run(QStringLiteral("H"), 40)});
        blank.props.lineSpacing = text.props.lineSpacing = c.lineSpacing;
        const std::vector<int> alone = inkTops(renderText({text}));
        const std::vector<int> afterBlank = inkTops(renderText({blank, text}));
        ASSERT_EQ(alone.size(), 1u);
        ASSERT_EQ(afterBlank.size(), 1u);
        EXPECT_NEAR(afterBlank[0] - alone[0], c.blankPoints * kPixelsPerPoint, 1.0)
            << c.lineSpacing;
    }
}

// A line takes its height from the largest letters on it, wherever they
// stand on the line.
TEST(TextPainterTest, SpacesALineByItsLargestRun)
{
    const QString h = QStringLiteral("H");
    const std::vector<int> smallFirst =
        inkTops(renderText({paragraph({run(h, 20), run(QStringLiteral("H\v"), 60), run(h, 20)})}));
    const std::vector<int> largeOnly =
        inkTops(renderText({paragraph({run(QStringLiteral("H\v"), 60), run(h, 20)})}));
    ASSERT_EQ(smallFirst.size(), 2u);
    ASSERT_EQ(largeOnly.size(), 2u);
    EXPECT_NEAR(smallFirst[1], largeOnly[1], 1);
}

// The lowest row with ink in it; -1 for none.
int inkBottom(const QImage &image)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return y;
        }
    }
    return -1;
}

// Text that shrinks to fit ends inside its box, as near its bottom as the
// fit allows; text that does not runs over; empty paragraphs after the
// last text may run over without shrinking anything.
TEST(TextPainterTest, ShrinksTextToFitItsBox)
{
    std::vector<deck::Paragraph> tenLines;
    for (int i = 0; i < 10; ++i)
        tenLines.push_back(paragraph({run(QStringLiteral("Hg"), 40)}));
    const int boxBottom = 4 * 96; // ten 48 pt lines need 6.7 in
    EXPECT_GT(inkBottom(renderText(tenLines, 4)), boxBottom);
    const int shrunk = inkBottom(renderText(tenLines, 4, true));
    EXPECT_LE(shrunk, boxBottom);
    EXPECT_GT(shrunk, boxBottom - 30);

    std::vector<deck::Paragraph> trailingEmpty = {paragraph({run(QStringLiteral("Hg"), 40)})};
    for (int i = 0; i < 10; ++i)
        trailingEmpty.push_back(paragraph({run(QString(), 40)}));
    EXPECT_EQ(inkBottom(renderText(trailingEmpty, 4, true)),
              inkBottom(renderText(trailingEmpty, 4)));
}

// Text that shrinks to fit is fitted from its full size: the scale and the
// line spacing reduction stored with it do not count. Text that does not
// shrink is drawn at the stored scale.
TEST(TextPainterTest, FitsShrinkingTextFromItsFullSize)
{
    const auto bottom = [](bool shrinkOnOverflow, double fontScale, double reduction) {
        deck::TextBody body;
        body.insetLeft = body.insetTop = body.insetRight = body.insetBottom = 0;
        body.paragraphs = {paragraph({run(QStringLiteral("H\vH"), 40)})};
        body.shrinkOnOverflow = shrinkOnOverflow;
        body.fontScale = fontScale;
        body.lineSpacingReduction = reduction;
        return inkBottom(renderBody(std::move(body), 7.5));
    };
    const int full = bottom(false, 100, 0);
    EXPECT_EQ(bottom(true, 50, 20), full);
    EXPECT_LT(bottom(false, 50, 0), full * 0.6);
    EXPECT_LT(bottom(false, 100, 20), full - 5);
}

// The leftmost column with ink in it; -1 for none.
int inkLeft(const QImage &image)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128)
                return x;
        }
    }
    return -1;
}

// Tab stops stand where they are set, from the text area's left edge, not
// from where the line starts; the default ones count from the left margin,
// which is a stop itself (where a hanging first line's tab goes), every
// default tab size after the last set one.
TEST(TextPainterTest, PlacesTabStopsFromTheTextAreasEdge)
{
    struct Case {
        const char *name;
        const char16_t *text;
        std::vector<deck::TabStop> stops;
        double expectedInches;
    } cases[] = {
        {"LeftMargin", u"\tI", {}, 1},
        {"DefaultStopFromTheMargin", u"\t\tI", {}, 3},
        {"SetStop", u"\tI", {deck::TabStop{1.5 * kEmuPerInch, deck::TabStop::Align::Left}}, 1.5},
        {"DefaultStopAfterTheLastSetOne",
         u"\t\tI",
         {deck::TabStop{1.5 * kEmuPerInch, deck::TabStop::Align::Left}},
         3},
    };
    for (const Case &c : cases) {
        deck::Paragraph text = paragraph({run(QString::fromUtf16(c.text), 40)});
        text.props.indent = 0.5 * kEmuPerInch;
        text.props.leftMargin = 1.0 * kEmuPerInch;
        text.props.defaultTabSize = 2 * kEmuPerInch;
        text.props.tabStops = c.stops;
        EXPECT_NEAR(inkLeft(renderText({text})), c.expectedInches * 96, 6) << c.name;
    }
}

// A run with a shadow is drawn again behind itself, down and to the right,
// in the scheme's shadow colour; a run without stays as it is.
TEST(TextPainterTest, DrawsShadowsOfShadowedRuns)
{
    const auto shadowInk = [](bool shadowed) {
        deck::Paragraph text = paragraph({run(QStringLiteral("HHHH"), 60)});
        text.runs[0].props.shadow = shadowed;
        const QImage image = renderText({text});
        // The scheme's default shadow colour is a middle grey.
        int grey = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                grey += qGray(pixel) > 100 && qGray(pixel) < 160 && qRed(pixel) == qBlue(pixel);
            }
        }
        return grey;
    };
    // Letters' smoothed edges are grey too, but far fewer.
    const int withShadow = shadowInk(true), without = shadowInk(false);
    EXPECT_GT(withShadow, 3 * without) << withShadow << " " << without;
}

// A superscript stands higher than the text beside it, a subscript lower.
TEST(TextPainterTest, RaisesSuperscriptsAndLowersSubscripts)
{
    const auto inkRows = [](int position) {
        deck::TextRun raised = run(QStringLiteral("xxxx"), 40);
        raised.props.position = position;
        const QImage image = renderText({paragraph({raised})});
        return inkTops(image).front();
    };
    const int plainTop =
        inkTops(renderText({paragraph({run(QStringLiteral("xxxx"), 28)})})).front();
    EXPECT_LT(inkRows(30), plainTop - 3);
    EXPECT_GT(inkRows(-25), plainTop + 3);
}

// Empty paragraphs in a numbered list show no number and do not start the
// count again: the numbers of a list with empty lines between its items are
// those of the same list without them.
TEST(TextPainterTest, NumbersListsAcrossTheirEmptyParagraphs)
{
    const auto numbered = [](const QString &text) {
        deck::Paragraph item = paragraph({run(text, 40)});
        item.props.bullet.visible = true;
        item.props.bullet.numbering = QStringLiteral("arabicPeriod");
        item.props.leftMargin = 1 * kEmuPerInch;
        item.props.indent = 0;
        return item;
    };
    // The numbers stand left of an inch; each one's picture, from its top.
    const auto numbers = [](const std::vector<deck::Paragraph> &list) {
        const QImage column = renderText(list).copy(0, 0, 90, 720);
        std::vector<QImage> pictures;
        for (int top : inkTops(column))
            pictures.push_back(column.copy(0, top, 90, 40));
        return pictures;
    };
    const deck::Paragraph item = numbered(QStringLiteral("Item")), empty = numbered(QString());
    const std::vector<QImage> withEmpties = numbers({item, empty, item, empty, empty, item});
    const std::vector<QImage> without = numbers({item, item, item});
    ASSERT_EQ(without.size(), 3u);
    ASSERT_EQ(withEmpties.size(), 3u);
    EXPECT_NE(without[0], without[1]);
    for (std::size_t i = 0; i < without.size(); ++i)
        EXPECT_EQ(withEmpties[i], without[i]) << "number " << i + 1;
}

// A centred line's bullet stands beside its text, as far from it as on a
// line aligned left, not at the margin.
TEST(TextPainterTest, KeepsTheBulletOfACentredLineBesideItsText)
{
    // Where the bullet's ink starts, and the text's after the gap.
    const auto inkStarts = [](deck::ParagraphProps::Align align) {
        deck::Paragraph item = paragraph({run(QStringLiteral("HH"), 40)});
        item.props.align = align;
        item.props.bullet.visible = true;
        item.props.bullet.character = QChar(0x25A0);
        item.props.leftMargin = 1 * kEmuPerInch;
        item.props.indent = 0;
        const QImage image = renderText({item});
        std::vector<int> starts;
        bool inInk = false;
        for (int x = 0; x < image.width(); ++x) {
            bool ink = false;
            for (int y = 0; y < image.height() && !ink; ++y)
                ink = qGray(image.pixel(x, y)) < 128;
            if (ink && !inInk)
                starts.push_back(x);
            inInk = ink;
        }
        return starts;
    };
    const std::vector<int> left = inkStarts(deck::ParagraphProps::Align::Left);
    const std::vector<int> centred = inkStarts(deck::ParagraphProps::Align::Centre);
    ASSERT_EQ(left.size(), 3u); // the bullet and the two letters
    ASSERT_EQ(centred.size(), 3u);
    EXPECT_LT(left[0], 10);
    EXPECT_GT(centred[0], 4 * 96);
    EXPECT_NEAR(centred[1] - centred[0], left[1] - left[0], 2);
}

} // namespace
} // namespace calvenne::render
