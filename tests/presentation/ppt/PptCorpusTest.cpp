/*
 * Reads real .ppt files from the folder CALVENNE_CORPUS_DIR names and checks the decks readPptDeck
 * builds against what the slides were seen to show. Table-driven cases compare each shape's kind
 * and object-model text on one slide of a file. A second table lists files that must raise
 * AutomationError with a given word in its description. The single tests each cover one file, and
 * one sweeps the whole folder, requiring only that every file reads or raises that error. Every
 * test first skips when the folder is absent, so the suite runs without the corpus.
 */
#include "AutomationError.h"
#include "ObjectModelText.h"
#include "PptReader.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::ppt;
using Kind = deck::ShapeModel::Kind;

namespace {

// The paragraph separator in the expected texts below.
const QString kCr(QChar(0x000D));

// Whole file from the corpus folder. A file that won't open gives an empty array, which is handed
// to readPptDeck like any other bytes.
QByteArray corpusFile(const char *name)
{
    QFile file(QDir(QStringLiteral(CALVENNE_CORPUS_DIR)).filePath(QString::fromUtf8(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A test name from a file name: its base, letters and digits only.
std::string testName(const char *file)
{
    std::string name = file;
    // Keeps what comes before the first dot, so "54880_chinese.ppt" gives "54880_chinese", and
    // "ole2-embedding-2003.ppt" becomes "ole2_embedding_2003" after the loop. Two files sharing
    // that base would give gtest the same test name twice.
    name = name.substr(0, name.find('.'));
    // gtest accepts only letters, digits and underscores in parameter names. The cast keeps bytes
    // above 0x7F, as in UTF-8 names, from reaching isalnum as negative values.
    for (char &c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Must be used as one statement, since the if has no braces and GTEST_SKIP returns from the test
// body. The message joins string literals, so CALVENNE_CORPUS_DIR has to be a string literal.
#define SKIP_WITHOUT_CORPUS()                                                                      \
    if (!QDir(QStringLiteral(CALVENNE_CORPUS_DIR)).exists())                                       \
    GTEST_SKIP() << "corpus folder " CALVENNE_CORPUS_DIR " is absent"

// What a slide of a corpus deck shows, checked by hand against the slides
// as a presentation program renders them.
struct SlideCase {
    const char *file;
    // Slides the whole deck must have. It is asserted before the slide is looked up, so a short
    // deck fails on the count rather than on the lookup.
    size_t slideCount;
    size_t slide; // 1-based
    // Each shape in drawing order with its kind and object-model text. std::nullopt is for a shape
    // that reports no text at all; an empty QString is for empty text, as for the table in
    // bug62092.
    std::vector<std::pair<Kind, std::optional<QString>>> shapes;
};

// Returned by value for ValuesIn, which copies the cases. Their file names point at string
// literals, so the copies stay valid.
std::vector<SlideCase> slideCases()
{
    return {
        {"basic_test_ppt_file.ppt",
         2,
         2,
         {{Kind::Placeholder, QStringLiteral("This is the title on page 2")},
          {Kind::Placeholder, "This is page two" + kCr + "It has several blocks of text" + kCr
                                  + "None of them have formatting"}}},
        {"SampleShow.ppt",
         2,
         1,
         {{Kind::Placeholder, QStringLiteral("Title of the first slide")},
          {Kind::Placeholder,
           "Subtitle of the first slide" + kCr + kCr + "This bit is in italic green"}}},
        {"54880_chinese.ppt",
         1,
         1,
         {{Kind::AutoShape, "Single byte" + kCr + QStringLiteral("複数の文字") + kCr
                                + QStringLiteral("カタカナ") + kCr + QStringLiteral("ﾊﾝｶｸ") + kCr
                                + QStringLiteral("表十ソ") + kCr + QStringLiteral("𠮟") + kCr
                                + QStringLiteral("表Mixパﾋﾟ𠮟")}}},
        {"bullets.ppt",
         2,
         2,
         {{Kind::TextBox, QStringLiteral("I’m a text box") + kCr + "With bullets" + kCr
                              + "That follow the design pattern" + kCr + "From the slide master"},
          {Kind::TextBox,
           QStringLiteral("I’m a text box with user-defined") + kCr + "bullet character"}}},
        {"text_shapes.ppt",
         1,
         1,
         {{Kind::Placeholder, QStringLiteral("Title Placeholder")},
          {Kind::TextBox, QStringLiteral("Text in a TextBox")},
          {Kind::AutoShape, QStringLiteral("Rectangle")},
          {Kind::AutoShape, QStringLiteral("Ellipse")},
          {Kind::AutoShape, QStringLiteral("Octagon")}}},
        {"bug62092.ppt",
         1,
         1,
         {{Kind::Placeholder, QStringLiteral("MyTitle")},
          {Kind::Table, QString()},
          {Kind::Group, "Text box3" + kCr + "Text box1" + kCr + "Text box2" + kCr},
          {Kind::Group, QStringLiteral("Text box4")},
          {Kind::Group, QStringLiteral("Text box5 tika link")},
          {Kind::Group, "WordArt1" + kCr + "WordArt2"},
          {Kind::TextBox, QStringLiteral("Ungrouped text box")}}},
        {"ole2-embedding-2003.ppt",
         1,
         1,
         {{Kind::Placeholder, QStringLiteral("OLE Embedding")},
          {Kind::OleObject, std::nullopt},
          {Kind::OleObject, std::nullopt}}},
        {"WithMaster.ppt",
         2,
         2,
         {{Kind::Placeholder, QString()},
          {Kind::Placeholder, QStringLiteral("2nd page subtitle")},
          {Kind::TextBox, QStringLiteral("Footer from the master slide")}}},
    };
}

// gtest finds this by argument-dependent lookup and prints a failing case as its file and slide
// instead of raw bytes.
void PrintTo(const SlideCase &slideCase, std::ostream *out)
{
    *out << slideCase.file << " slide " << slideCase.slide;
}

class PptCorpusSlideTest : public testing::TestWithParam<SlideCase> {};

// Files that must be refused, and why.
struct RefusedCase {
    const char *file;
    const char *description;
};

// Prints a refused case as its file name alone.
void PrintTo(const RefusedCase &refusedCase, std::ostream *out)
{
    *out << refusedCase.file;
}

class PptCorpusRefusedTest : public testing::TestWithParam<RefusedCase> {};

} // namespace

TEST_P(PptCorpusSlideTest, ShapesAndTextsAsTheSlideShowsThem)
{
    SKIP_WITHOUT_CORPUS();
    const SlideCase &slideCase = GetParam();
    const deck::DeckModel deck = readPptDeck(corpusFile(slideCase.file));
    ASSERT_EQ(deck.slides.size(), slideCase.slideCount);
    // slide is 1-based. The count was asserted above, so at() throws only for a case whose slide
    // exceeds its own slideCount.
    const deck::SlideModel &slide = deck.slides.at(slideCase.slide - 1);
    // Asserted, since the loop indexes both lists with the same i.
    ASSERT_EQ(slide.shapes.size(), slideCase.shapes.size());
    for (size_t i = 0; i < slide.shapes.size(); ++i) {
        // Numbers shapes from 1 in failure messages.
        SCOPED_TRACE(testing::Message() << "shape " << i + 1);
        EXPECT_EQ(slide.shapes[i].kind, slideCase.shapes[i].first);
        // slide.number goes along so that slide-number fields can be filled in.
        EXPECT_EQ(objectModelText(slide.shapes[i], slide.number), slideCase.shapes[i].second);
    }
}

// Each test name comes from its file name, such as
// Corpus/PptCorpusSlideTest.SampleShow/SampleShow.
INSTANTIATE_TEST_SUITE_P(Corpus, PptCorpusSlideTest, testing::ValuesIn(slideCases()),
                         [](const auto &info) { return testName(info.param.file); });

TEST_P(PptCorpusRefusedTest, RaisesAutomationError)
{
    SKIP_WITHOUT_CORPUS();
    try {
        readPptDeck(corpusFile(GetParam().file));
        // FAIL returns from the test body, so it is reached only when the read succeeded. An
        // exception of any other type is not caught here, and gtest reports it as a failure.
        FAIL() << "read without error";
    } catch (const automation::AutomationError &error) {
        // Only a substring is required, so the description may say more than the listed word.
        EXPECT_TRUE(error.description().contains(QLatin1String(GetParam().description)))
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, PptCorpusRefusedTest,
                         testing::Values(RefusedCase{"Password_Protected-hello.ppt", "encrypted"},
                                         RefusedCase{"Password_Protected-56-hello.ppt",
                                                     "encrypted"},
                                         RefusedCase{"cryptoapi-proc2356.ppt", "encrypted"},
                                         RefusedCase{"ppt_with_png_encrypted.ppt", "encrypted"}),
                         [](const auto &info) { return testName(info.param.file); });

TEST(PptCorpusTest, PowerPoint95DeckGivesEverySlidesText)
{
    SKIP_WITHOUT_CORPUS();
    const deck::DeckModel deck = readPptDeck(corpusFile("PPT95.ppt"));
    // Index 1 is the second slide, and its first shape must read "Overview".
    ASSERT_EQ(deck.slides.size(), 42u);
    ASSERT_FALSE(deck.slides[1].shapes.empty());
    EXPECT_EQ(objectModelText(deck.slides[1].shapes[0], deck.slides[1].number),
              QStringLiteral("Overview"));
}

TEST(PptCorpusTest, DamagedEditChainStillGivesEverySlide)
{
    SKIP_WITHOUT_CORPUS();
    // The third-newest edit points to itself; the slides live in older ones.
    const deck::DeckModel deck = readPptDeck(corpusFile("57272_corrupted_usereditatom.ppt"));
    // Six slides with two shapes each, despite the edit that points to itself.
    ASSERT_EQ(deck.slides.size(), 6u);
    for (const deck::SlideModel &slide : deck.slides)
        EXPECT_EQ(slide.shapes.size(), 2u);
}

TEST(PptCorpusTest, EveryPresentationReadsOrRaisesAutomationError)
{
    SKIP_WITHOUT_CORPUS();
    const QDir corpus(QStringLiteral(CALVENNE_CORPUS_DIR));
    int read = 0, refused = 0;
    // Only *.ppt files lying directly in the folder.
    for (const QString &name : corpus.entryList({QStringLiteral("*.ppt")}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        // A file that won't open stops the whole test. A refused file only counts.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Any exception other than AutomationError escapes the loop and fails the test.
        try {
            readPptDeck(file.readAll());
            ++read;
        } catch (const automation::AutomationError &) {
            ++refused;
        }
    }
    // At least one file must read. How the rest split between read and refused is only recorded.
    EXPECT_GT(read, 0);
    // Stored as properties in gtest's XML report.
    RecordProperty("read", read);
    RecordProperty("refused", refused);
}

// Text that stands for no placeholder takes the document's style for it;
// this deck's master keeps another copy of that style, with lines at 93%.
TEST(PptCorpusTest, TextOutsidePlaceholdersTakesTheDocumentsStyle)
{
    SKIP_WITHOUT_CORPUS();
    const deck::DeckModel deck = readPptDeck(corpusFile(
        "br.com.diversas.palestras_Nelson_20-_20Temas_20Diversos_20XXXVI_pmrg_462538ba7a204-"
        "programa_alianca_12-04-2007.ppt"));
    // Asserted before masters[0] is used.
    ASSERT_FALSE(deck.masters.empty());
    // Level 0 of the master's style for text of type Other.
    const deck::TextStyleLevel &other =
        deck.masters[0].textStyles[std::size_t(deck::TextType::Other)][0];
    // 100 rather than the master's own 93% copy shows the document's style was taken.
    EXPECT_EQ(other.paragraph.lineSpacing, 100.0);
    EXPECT_EQ(other.paragraph.bullet.character, QChar(0x2022));
}

// Slides without settings of their own take the document's: this deck
// numbers its slides and shows no date.
TEST(PptCorpusTest, SlidesTakeTheDocumentsHeadersAndFooters)
{
    SKIP_WITHOUT_CORPUS();
    const deck::DeckModel deck = readPptDeck(corpusFile("alterman_security.ppt"));
    ASSERT_GE(deck.slides.size(), 20u);
    // Index 19 is the twentieth slide.
    EXPECT_TRUE(deck.slides[19].headerFooter.slideNumber);
    EXPECT_FALSE(deck.slides[19].headerFooter.date);
}

// Placeholders keep their texts' hyperlinks in the slide list, after the
// texts; this title has two.
TEST(PptCorpusTest, PlaceholderTextsTakeTheirHyperlinksFromTheSlideList)
{
    SKIP_WITHOUT_CORPUS();
    const deck::DeckModel deck = readPptDeck(corpusFile("42486.ppt"));
    ASSERT_GE(deck.slides.size(), 23u);
    QStringList linked;
    for (const deck::ShapeModel &shape : deck.slides[22].shapes) {
        // 0x0D is the placeholder type the drawing tests name kTitle. Only shapes of that type
        // that carry text are searched.
        if (!shape.text || shape.placeholderType != 0x0D)
            continue;
        for (const deck::Paragraph &paragraph : shape.text->paragraphs) {
            for (const deck::TextRun &run : paragraph.runs) {
                // Underline marks a hyperlink's run, as in the drawing tests' hyperlink case.
                if (run.props.underline.value_or(false))
                    linked.append(run.text);
            }
        }
    }
    // The two links must come in text order.
    EXPECT_EQ(linked, (QStringList{QStringLiteral("Successful Item Requests"),
                                   QStringLiteral("Turnaways")}));
}
