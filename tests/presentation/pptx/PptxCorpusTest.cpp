// Real decks from the shared corpus. The expectations of the hand-checked
// decks were compared with the slides as a presentation program shows them.
#include "AutomationError.h"
#include "ObjectModelText.h"
#include "PptxReader.h"
#include "QtPrinters.h"
#include "ShapeExpectations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>
#include <set>
#include <vector>

namespace calvenne::pptx {
namespace {

using Kind = deck::ShapeModel::Kind;

// Turns a UTF-8 literal into a QString, so expectations in Chinese or Japanese or with curly
// quotes compare against the reader's text.
QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString corpusDir()
{
    return QString::fromUtf8(CALVENNE_CORPUS_DIR);
}

QByteArray corpusFile(const QString &name)
{
    // A missing or unreadable file gives an empty byte array, which is still passed to
    // readPptxDeck, so a missing deck is not reported here.
    QFile file(corpusDir() + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each corpus test begins with this, so a checkout without the corpus skips them instead of
// failing.
#define SKIP_WITHOUT_CORPUS()                                                                      \
    if (!QDir(corpusDir()).exists())                                                               \
    GTEST_SKIP() << "corpus folder " << CALVENNE_CORPUS_DIR << " is absent"

using test::ExpectedShape;

// `name` becomes the instance's name in test output, so it may hold only letters, digits and
// underscores, as Google Test requires.
struct CheckedSlide {
    const char *name;
    const char *file;
    // The deck's whole slide count is asserted before `slide` indexes into it.
    size_t slideCount;
    size_t slide; // from 1
    std::vector<ExpectedShape> shapes;
};

// Google Test calls this to show a parameter in its messages, printing just the name instead of
// the struct's bytes.
void PrintTo(const CheckedSlide &checked, std::ostream *out)
{
    *out << checked.name;
}

// Texts separate paragraphs with \r, so a trailing \r stands for an empty last paragraph, as on
// the second slide of sample.pptx.
std::vector<CheckedSlide> checkedSlides()
{
    return {
        {"SampleShowTitleSlide",
         "SampleShow.pptx",
         2,
         1,
         {{Kind::Placeholder, q("Title of the first slide")},
          {Kind::Placeholder, q("Subtitle of the first slide\r\rThis bit is in italic green")}}},
        {"SampleShowBullets",
         "SampleShow.pptx",
         2,
         2,
         {{Kind::Placeholder, q("This is the second slide")},
          {Kind::Placeholder, q("It has bullet points on it\rThey’re fun, aren’t they?\r"
                                "Especially in a different font like Arial Black at 16 point!")}}},
        {"SampleTrailingEmptyParagraph",
         "sample.pptx",
         2,
         2,
         {{Kind::Placeholder, q("Lorem ipsum dolor sit amet")},
          {Kind::Placeholder, q("Lorem\ripsum\rdolor\rsit\ramet\r")}}},
        {"TestPptEmptyTitle",
         "testPPT.pptx",
         3,
         3,
         {{Kind::Placeholder, q("")},
          {Kind::Placeholder, q("Different words to test against\r\u00A0\rQuest\rHello\rWatershed\r"
                                "Avalanche\rBlack Panther\rMystery\rBanking\rInvestment\r")}}},
        {"SmartArtHasNoTextFrame", "SmartArt.pptx", 1, 1, {{Kind::Other, std::nullopt}}},
        {"PieChartBesideItsTitle",
         "pie-chart.pptx",
         1,
         1,
         {{Kind::Placeholder, q("My Pie Chart")}, {Kind::Chart, std::nullopt}}},
        {"EmbeddedVideoIsMedia", "EmbeddedVideo.pptx", 1, 1, {{Kind::Media, std::nullopt}}},
        {"ChineseTextAndOleObject",
         "bug64693.pptx",
         1,
         1,
         {{Kind::Placeholder, q("")},
          {Kind::Placeholder, q("Gdfafsdafafa\r嘿嘿\r哈哈哈哈哈\r\r呵呵呵\r\r")},
          {Kind::TextBox, q("")},
          {Kind::OleObject, std::nullopt}}},
    };
}

class PptxCorpusSlideTest : public testing::TestWithParam<CheckedSlide> {};

TEST_P(PptxCorpusSlideTest, ShapesAndTextsAsTheSlideShows)
{
    SKIP_WITHOUT_CORPUS();
    const CheckedSlide &checked = GetParam();
    const deck::DeckModel deck = readPptxDeck(corpusFile(QString::fromUtf8(checked.file)));
    ASSERT_EQ(deck.slides.size(), checked.slideCount);
    const std::vector<deck::ShapeModel> &shapes = deck.slides.at(checked.slide - 1).shapes;
    test::expectShapes(shapes, checked.shapes);
}

// The lambda names each instance after CheckedSlide::name, as in
// Corpus/PptxCorpusSlideTest.ShapesAndTextsAsTheSlideShows/PieChartBesideItsTitle.
INSTANTIATE_TEST_SUITE_P(Corpus, PptxCorpusSlideTest, testing::ValuesIn(checkedSlides()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PptxCorpusTest, TableReportsMergedCellsOnceRowByRow)
{
    SKIP_WITHOUT_CORPUS();
    const deck::DeckModel deck = readPptxDeck(corpusFile(QStringLiteral("table_test2.pptx")));
    ASSERT_EQ(deck.slides.size(), 1u);
    ASSERT_EQ(deck.slides[0].shapes.size(), 1u);
    const deck::ShapeModel &table = deck.slides[0].shapes[0];
    EXPECT_EQ(table.kind, Kind::Table);
    const auto text = objectModelText(table, 1);
    // objectModelText may give no value, so that is asserted before the text is read.
    ASSERT_TRUE(text.has_value());
    // Header3 is set one letter a line; the spanned cells after it add nothing.
    EXPECT_TRUE(text->startsWith(q("Header1\rHeader2\rH\ve\va\vd\ve\vr\v3\rLorem\rIpsum\r"
                                   "dolor sit\ramet, consetetur\rsadipscing elitr\r")))
        << text->toStdString();
    EXPECT_TRUE(text->endsWith(q("\rdolor sit amet\rconsetetur\rsadipscing elitr\rsed diam")));
    // QChar 0x000D is the \r separator. The \v breaks inside Header3 are not counted, so 24 fixes
    // the number of paragraph breaks across the whole table.
    EXPECT_EQ(text->count(QChar(0x000D)), 24);
}

TEST(PptxCorpusTest, MixedSlideKeepsEveryShapeInZOrder)
{
    SKIP_WITHOUT_CORPUS();
    const deck::DeckModel deck = readPptxDeck(corpusFile(QStringLiteral("with_japanese.pptx")));
    ASSERT_EQ(deck.slides.size(), 1u);
    const std::vector<deck::ShapeModel> &shapes = deck.slides[0].shapes;
    const std::vector<Kind> kinds{Kind::Placeholder, Kind::Placeholder, Kind::Table,
                                  Kind::AutoShape,   Kind::TextBox,     Kind::AutoShape,
                                  Kind::AutoShape,   Kind::AutoShape};
    // The shape count is asserted first so that the indices below stay in range.
    ASSERT_EQ(shapes.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(shapes[i].kind, kinds[i]) << "shape " << i + 1;
    // Indices follow `kinds`: 2 is the table, 4 the text box, and 5 and 7 are auto shapes.
    const auto textOf = [&](std::size_t i) { return objectModelText(shapes[i], 1); };
    EXPECT_EQ(textOf(2),
              q("Row 1 Col 1\rRow 1 Col 2\rRow 1 Col 3\rRow 2 Col 1\rRow 2 Col 2\rRow 2 Col 3"));
    EXPECT_EQ(textOf(4), q("Here is a text box"));
    const auto footnotes = textOf(5);
    ASSERT_TRUE(footnotes.has_value());
    EXPECT_TRUE(footnotes->startsWith(q("\rFootnote appears here[1]\r")));
    EXPECT_TRUE(footnotes->contains(q("\rゾルゲと尾崎、淡々と最期\r（ＧＨＱ）\r")));
    // A line of characters outside the Basic Multilingual Plane, stored as surrogate pairs in
    // QString.
    EXPECT_TRUE(footnotes->contains(q("\r𐌲𐌿𐍄𐌹𐍃𐌺\r")));
    EXPECT_EQ(textOf(7), q("[1] This is a footnote."));
}

// Every .pptx of the corpus either reads or raises AutomationError; these
// are the ones that must raise, each for a damage of its own.
const std::set<QString> kDamagedDecks{
    // ZIP without its central directory: the archive was cut short.
    QStringLiteral("Divino_Revelado.pptx"),
    // Fuzzer finds of another reader with mangled ZIP directories.
    QStringLiteral("clusterfuzz-testcase-minimized-POIXSLFFuzzer-5463285576892416.pptx"),
    QStringLiteral("clusterfuzz-testcase-minimized-POIXSLFFuzzer-5471515212382208.pptx"),
    QStringLiteral("clusterfuzz-testcase-minimized-POIXSLFFuzzer-6254434927378432.pptx"),
};

// Only AutomationError is caught. Any other exception escapes the loop and fails the test, and a
// deck that reads must have at least one slide.
TEST(PptxCorpusTest, EveryDeckReadsOrRaisesAutomationError)
{
    SKIP_WITHOUT_CORPUS();
    const QStringList names =
        QDir(corpusDir()).entryList({QStringLiteral("*.pptx")}, QDir::Files, QDir::Name);
    // An empty folder would leave both sets empty and pass, so at least one deck is required.
    ASSERT_FALSE(names.isEmpty());
    std::set<QString> raised;
    for (const QString &name : names) {
        // Names the deck in every failure raised in this iteration.
        SCOPED_TRACE(name.toStdString());
        try {
            const deck::DeckModel deck = readPptxDeck(corpusFile(name));
            EXPECT_FALSE(deck.slides.empty());
        } catch (const automation::AutomationError &error) {
            EXPECT_FALSE(error.description().isEmpty());
            raised.insert(name);
        }
    }
    // Damaged decks absent from this corpus are left out. A listed deck that reads, or any other
    // deck that raises, makes the two sets differ.
    std::set<QString> expected;
    for (const QString &name : kDamagedDecks) {
        if (names.contains(name))
            expected.insert(name);
    }
    EXPECT_EQ(raised, expected);
}

} // namespace
} // namespace calvenne::pptx
