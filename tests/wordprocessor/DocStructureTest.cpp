// The sample document's .doc, taken apart: the container and the FIB that
// readers trust, the text in its parts, and the formatting each character
// and paragraph carries.
#include "DocTestReader.h"
#include "OurWordApp.h"
#include "SavedDocumentFixture.h"

#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace calvenne::wordprocessor {
namespace {

// sprm operation codes, named as in [MS-DOC].
enum : std::uint16_t {
    sprmCFBold = 0x0835,
    sprmCHps = 0x4A43,
    sprmCRgFtc0 = 0x4A4F,
    sprmCRgFtc1 = 0x4A50,
    sprmCCv = 0x6870,
    sprmCFSpec = 0x0855,
    sprmPJc80 = 0x2403,
    sprmPDyaLine = 0x6412,
    sprmPShd = 0xC64D,
    // The border codes for the other three sides follow each of these at +1 to +3, which the loop
    // over sides relies on.
    sprmPBrcTop80 = 0x6424,
    sprmPBrcTop = 0xC64E,
};

// Every test reads the shared sample's first saved file and caches its whole text; a failed open
// is fatal in SetUp, so the test body does not run.
class DocStructureTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto opened = DocTestReader::open(saved.file(0));
        ASSERT_TRUE(opened);
        doc = *opened;
        text = doc.text();
    }

    // An index into the whole text is a character position, as the property lookups take it; -1
    // when the needle is absent.
    int cpOf(const QString &needle) const { return static_cast<int>(text.indexOf(needle)); }

    QString fontOf(const DocTestReader::Sprms &sprms, std::uint16_t sprm) const
    {
        // The operand starts with a 16-bit index into the font table; an index outside the list
        // gives an empty name, so the comparison fails rather than reading out of range.
        return doc.fontNames().value(static_cast<int>(DocTestReader::u16(sprms.value(sprm), 0)));
    }

    const SavedDocumentFixture &saved = SavedDocumentFixture::instance();
    DocTestReader doc;
    QString text;
};

TEST_F(DocStructureTest, IsAWord97DocumentThatReadersAccept)
{
    EXPECT_EQ(doc.classId.toHex(), QByteArray("0609020000000000c000000000000046"));
    EXPECT_TRUE(doc.hasStream("1Table"));
    EXPECT_EQ(doc.title, QStringLiteral("样本")); // the file's base name
    EXPECT_EQ(doc.fibU16(0), 0xA5ECu);
    EXPECT_EQ(doc.fibU16(2), 0x00C1u);
    // The flags word at 0x0A: bit 0 must be clear and bit 9 set, as the messages say.
    const std::uint32_t flags = doc.fibU16(0x0A);
    EXPECT_EQ(flags & 0x0001, 0u) << "a template";
    EXPECT_NE(flags & 0x0200, 0u) << "the table stream must be 1Table";
    EXPECT_GE(doc.wordDocument.size(), 4096);
    // The FIB's 32-bit field at 0x40 must equal the WordDocument stream's length.
    EXPECT_EQ(doc.fibU32(0x40), static_cast<std::uint32_t>(doc.wordDocument.size()));
    EXPECT_EQ(doc.fibU16(0x98), 93u); // the count of offset/length pairs
    // The style sheet has at least the fifteen fixed slots.
    EXPECT_GE(DocTestReader::u16(doc.table, static_cast<int>(doc.pair(1).first) + 2), 15u);
    // Each of the 93 pairs must end within the table stream; a pair of length zero passes as long
    // as its offset is within it.
    for (int pair = 0; pair < 93; ++pair) {
        const auto [offset, length] = doc.pair(pair);
        EXPECT_LE(offset + length, static_cast<std::uint32_t>(doc.table.size())) << "pair " << pair;
    }
}

TEST_F(DocStructureTest, TheCountsDivideTheTextIntoBodyAndHeaderDocument)
{
    QStringList expected = saved.expectedLines;
    expected << QString(); // the final, empty paragraph
    const QString body = text.left(doc.ccpText());
    // Line breaks become paragraph marks so the body splits into the sample's lines. The body ends
    // in the final mark, which split turns into one more empty string, hence the second empty
    // string appended here.
    EXPECT_EQ(QString(body).replace(QChar(0x000B), u'\r').split(u'\r'), expected << QString());
    const QString headers = text.mid(doc.ccpText(), doc.ccpHdd());
    EXPECT_TRUE(headers.startsWith(SampleDocument::kHeaderText + QStringLiteral("\r\r")));
    // The page-number field, with its last result 1, must be in the header stories.
    EXPECT_TRUE(headers.contains(QStringLiteral("\x13 PAGE \x14"
                                                "1\x15\r")));
    EXPECT_TRUE(headers.endsWith(u'\r'));
    // One closing mark after every part.
    EXPECT_EQ(text.size(), doc.ccpText() + doc.ccpHdd() + 1);
}

TEST_F(DocStructureTest, HeadingsBodiesAndTheClosingParagraphCarryTheirFonts)
{
    // halfPoints is the size in half points: 24, 20 and 13 are 12, 10 and 6.5 points.
    struct Expectation {
        QString sample;
        bool bold;
        QString font;
        int halfPoints;
    };
    const QString heading = SampleDocument::heading(2, saved.slides[1]);
    const QString body = saved.slides[0].bodies[1].left(6);
    for (const Expectation &e :
         {Expectation{heading, true, QStringLiteral("幼圆"), 24},
          Expectation{body, false, QStringLiteral("宋体"), 20},
          Expectation{SampleDocument::kFooterText, false, QStringLiteral("宋体"), 13}}) {
        const int start = cpOf(e.sample);
        ASSERT_GE(start, 0) << e.sample.toStdString();
        // Every character is looked up, so a run boundary inside the sample that brings other
        // properties is caught, not only the first character's.
        for (int cp = start; cp < start + e.sample.size(); ++cp) {
            const auto sprms = doc.characterProperties(cp);
            EXPECT_EQ(sprms.value(sprmCFBold), QByteArray(1, e.bold ? 1 : 0)) << cp;
            EXPECT_EQ(fontOf(sprms, sprmCRgFtc0), e.font) << cp;
            // Both font slots must name the same font.
            EXPECT_EQ(fontOf(sprms, sprmCRgFtc1), e.font) << cp;
            EXPECT_EQ(DocTestReader::u16(sprms.value(sprmCHps), 0),
                      static_cast<std::uint32_t>(e.halfPoints))
                << cp;
        }
    }
    // The footer's colour operand is compared as four raw bytes.
    EXPECT_EQ(doc.characterProperties(cpOf(SampleDocument::kFooterText)).value(sprmCCv),
              QByteArray::fromHex("ff000000"));
}

TEST_F(DocStructureTest, EveryHeadingCharacterHasItsOwnGradientColour)
{
    const QString heading = SampleDocument::heading(2, saved.slides[1]);
    const int start = cpOf(heading);
    QSet<QByteArray> colors;
    // Covers the heading, its paragraph mark and the 50 characters after it.
    for (int cp = start; cp < start + heading.size() + 1 + 50; ++cp)
        colors.insert(doc.characterProperties(cp).value(sprmCCv));
    // Characters without a colour sprm give an empty value, which is not a colour.
    colors.remove(QByteArray());
    // The sample steps its gradient over the heading and the rule line one
    // character at a time; runs merged over characters would leave a few.
    EXPECT_GT(colors.size(), 50);
}

TEST_F(DocStructureTest, ParagraphsAreCentredShadedSpacedAndBoxed)
{
    const auto first = doc.paragraphProperties(0);
    EXPECT_EQ(first.value(sprmPJc80), QByteArray(1, 1));
    // Automatic pattern colour, then the background colour red, green, blue.
    EXPECT_EQ(first.value(sprmPShd), QByteArray::fromHex("000000ffcc98ff000000"));

    const auto closing = doc.paragraphProperties(cpOf(SampleDocument::kFooterText));
    EXPECT_EQ(closing.value(sprmPDyaLine), QByteArray::fromHex("60ff0000")) << "exactly 8 points";
    // Each side's border sprms sit at consecutive codes, so sides 0 to 3 are added to the top
    // border's codes.
    for (int side = 0; side < 4; ++side) {
        // 3 points wide, dash-dot-stroked, with a shadow; and as Word 97 reads it.
        EXPECT_EQ(closing.value(sprmPBrcTop + side), QByteArray::fromHex("000000ff1817"
                                                                         "2100"))
            << side;
        EXPECT_EQ(closing.value(sprmPBrcTop80 + side), QByteArray::fromHex("18170021")) << side;
    }
    const auto body = doc.paragraphProperties(cpOf(saved.slides[0].bodies[3]));
    // A body paragraph carries no paragraph sprms at all.
    EXPECT_TRUE(body.isEmpty());
}

TEST_F(DocStructureTest, TheFontTableHoldsEveryFontUsed)
{
    const QStringList fonts = doc.fontNames();
    // The names are UTF-16 literals, so the Chinese names compare exactly with those read from the
    // font table.
    for (const char16_t *name : {u"Times New Roman", u"幼圆", u"宋体", u"新宋体"})
        EXPECT_TRUE(fonts.contains(QString::fromUtf16(name)))
            << QString::fromUtf16(name).toStdString();
}

// A deck without slides gives a document of its final paragraph mark alone,
// with or without the page header and footer.
struct EmptyCase {
    const char *name;
    // Whether the header text and page numbers are added before saving.
    bool headerAndFooter;
};

class EmptyDocStructureTest : public testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyDocStructureTest, HoldsOnlyTheFinalMarkAndTheStoriesGiven)
{
    QTemporaryDir folder;
    // A fresh app and document rather than the shared fixture, so nothing is typed and the body
    // holds only its final paragraph mark.
    OurWordApp app;
    automation::WordDocument &document = app.DocumentsAdd();
    if (GetParam().headerAndFooter) {
        document.SetHeaderFooterText(1, automation::HeaderFooterKind::Header,
                                     SampleDocument::kHeaderText);
        document.AddPageNumbers(1, 1);
    }
    const QString name = folder.filePath(QStringLiteral("empty.doc"));
    document.SaveAs(name, std::nullopt);
    const auto doc = DocTestReader::openFile(name);
    ASSERT_TRUE(doc);
    // Only the final paragraph mark is body text.
    EXPECT_EQ(doc->ccpText(), 1);
    const QString text = doc->text();
    EXPECT_EQ(text.left(1), QStringLiteral("\r"));
    if (GetParam().headerAndFooter) {
        // The header stories hold exactly the header text, the page-number field with result 1,
        // and the paragraph marks around them.
        EXPECT_EQ(text.mid(1, doc->ccpHdd()), SampleDocument::kHeaderText
                                                  + QStringLiteral("\r\r\x13 PAGE \x14"
                                                                   "1\x15\r\r\r"));
        // Twelve stories, the end of the last and the ignored last position.
        EXPECT_EQ(doc->pair(11).second, 14u * 4u);
    } else {
        EXPECT_EQ(text.size(), 1);
        EXPECT_EQ(doc->ccpHdd(), 0);
        // Without header stories, pair 11 has length zero rather than holding a table of
        // positions.
        EXPECT_EQ(doc->pair(11).second, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Stories, EmptyDocStructureTest,
                         testing::Values(EmptyCase{"Bare", false},
                                         EmptyCase{"WithHeaderAndFooter", true}),
                         [](const testing::TestParamInfo<EmptyCase> &info) {
                             // The instances appear in the test output as Bare and
                             // WithHeaderAndFooter.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace calvenne::wordprocessor
