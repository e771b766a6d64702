// The formatted disk pages of the .doc saver: runs are packed only as far
// as the run table stays clear of the properties stored at the page's end,
// also when a run shares a property stored earlier on the page.
#include "DocFormattedPages.h"
#include "DocFormattedPageCheck.h"
#include "DocTestReader.h"
#include "OurWordApp.h"
#include "SampleDocument.h"

#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace calvenne::wordprocessor {
namespace {

struct PackCase {
    const char *name;
    DocFormattedPages::Kind kind;
    int runs;
    int distinctProperties; // run i has property i % distinctProperties
    int expectedPages;
};

void PrintTo(const PackCase &c, std::ostream *out)
{
    *out << c.name;
}

class DocFormattedPagesPackTest : public testing::TestWithParam<PackCase> {};

// Ten bytes of properties, told apart by their first byte: stored in 12
// bytes on a paragraph page and 11 on a character page.
QByteArray property(int index)
{
    return QByteArray(1, static_cast<char>('A' + index)) + QByteArray(9, '\x01');
}

TEST_P(DocFormattedPagesPackTest, FillsPagesOnlyAsFarAsTheRunTableStaysClearOfTheProperties)
{
    const PackCase &c = GetParam();
    std::vector<DocPropertyRange> ranges;
    for (int i = 0; i < c.runs; ++i)
        ranges.push_back({0x400u + 2u * i, 0x402u + 2u * i, property(i % c.distinctProperties)});
    const int firstPage = 7;
    const DocFormattedPages packed = DocFormattedPages::pack(c.kind, ranges, firstPage);

    ASSERT_EQ(packed.pages.size(), c.expectedPages * DocFormattedPages::kPageSize);
    const FkpKind kind =
        c.kind == DocFormattedPages::Kind::Paragraph ? FkpKind::Paragraph : FkpKind::Character;
    const int entrySize = kind == FkpKind::Paragraph ? 13 : 1;
    int run = 0;
    for (int p = 0; p < c.expectedPages; ++p) {
        const QByteArray page =
            packed.pages.mid(p * DocFormattedPages::kPageSize, DocFormattedPages::kPageSize);
        EXPECT_EQ(formattedPageProblems(page, kind), QStringList()) << "page " << p;
        EXPECT_EQ(DocTestReader::u32(packed.binTable, 4 * p), ranges[run].startFc) << "page " << p;
        EXPECT_EQ(DocTestReader::u32(packed.binTable, 4 * (c.expectedPages + 1 + p)),
                  static_cast<std::uint32_t>(firstPage + p));
        // Every run keeps its own range and property, in order.
        const int count = static_cast<std::uint8_t>(page[DocFormattedPages::kPageSize - 1]);
        for (int i = 0; i < count; ++i, ++run) {
            ASSERT_LT(run, c.runs);
            EXPECT_EQ(DocTestReader::u32(page, 4 * i), ranges[run].startFc);
            EXPECT_EQ(DocTestReader::u32(page, 4 * (i + 1)), ranges[run].endFc);
            const int at = 2 * static_cast<std::uint8_t>(page[4 * (count + 1) + i * entrySize]);
            // Past the count (a paragraph's is two bytes, as the length is even).
            const int skip = kind == FkpKind::Paragraph ? 2 : 1;
            EXPECT_EQ(page.mid(at + skip, 10), ranges[run].properties) << "run " << run;
        }
    }
    EXPECT_EQ(run, c.runs);
    EXPECT_EQ(DocTestReader::u32(packed.binTable, 4 * c.expectedPages), ranges.back().endFc);
}

// One paragraph property sits at byte 498 and lets 29 runs (a table up to
// byte 497) on a page. A second one below it at 486 leaves room for 28,
// whichever of the two the 29th run refers to. A character page holds 99
// runs over one property at 500 and 96 over two (the second at 488).
INSTANTIATE_TEST_SUITE_P(
    Cases, DocFormattedPagesPackTest,
    testing::Values(
        PackCase{"ParagraphsOfOnePropertyFillAPage", DocFormattedPages::Kind::Paragraph, 29, 1, 1},
        PackCase{"OneParagraphMoreTakesASecondPage", DocFormattedPages::Kind::Paragraph, 30, 1, 2},
        PackCase{"ParagraphsOfTwoPropertiesLeaveTheLowerOneClear",
                 DocFormattedPages::Kind::Paragraph, 29, 2, 2},
        PackCase{"ParagraphsOverSeveralPages", DocFormattedPages::Kind::Paragraph, 90, 3, 4},
        PackCase{"CharactersOfOnePropertyFillAPage", DocFormattedPages::Kind::Character, 99, 1, 1},
        PackCase{"CharactersOfTwoPropertiesLeaveTheLowerOneClear",
                 DocFormattedPages::Kind::Character, 97, 2, 2}),
    [](const testing::TestParamInfo<PackCase> &info) { return std::string(info.param.name); });

// A deck long enough for several pages of each kind, every heading centred
// and shaded as the single-colour heading pass leaves it: each heading must
// read back with its band and alignment, and no page may be damaged.
TEST(DocFormattedPagesTest, ALongDocumentKeepsEveryHeadingsBandAndAlignment)
{
    constexpr std::uint16_t sprmPJc80 = 0x2403;
    constexpr std::uint16_t sprmPShd = 0xC64D;
    const std::vector<SampleSlide> slides = SampleDocument::deck(30);
    const std::unique_ptr<automation::WordApp> app = createWordApp();
    automation::WordDocument &document = SampleDocument::compose(*app, slides);
    // A heading, its rule and the four bodies, one with a line break only.
    constexpr int ParagraphsASlide = 6;
    for (int i = 0; i < static_cast<int>(slides.size()); ++i) {
        document.SetParagraphAlignment(1 + ParagraphsASlide * i, 1);
        document.SetParagraphShading(1 + ParagraphsASlide * i, 0xFF98CC);
    }
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("long.doc"));
    document.SaveAs(saved, std::nullopt);
    const auto doc = DocTestReader::openFile(saved);
    ASSERT_TRUE(doc);

    const FormattedPagesReport report = checkFormattedPages(*doc);
    EXPECT_EQ(report.problems, QStringList());
    EXPECT_GE(report.pages, 4);
    const QString text = doc->text();
    for (int i = 0; i < static_cast<int>(slides.size()); ++i) {
        const QString heading = SampleDocument::heading(i + 1, slides[i]) + u'\r';
        const int cp = static_cast<int>(text.indexOf(heading));
        ASSERT_GE(cp, 0) << heading.toStdString();
        const DocTestReader::Sprms sprms = doc->paragraphProperties(cp);
        EXPECT_EQ(sprms.value(sprmPJc80), QByteArray(1, '\x01')) << "slide " << i + 1;
        EXPECT_TRUE(sprms.contains(sprmPShd)) << "slide " << i + 1;
    }
}

} // namespace
} // namespace calvenne::wordprocessor
