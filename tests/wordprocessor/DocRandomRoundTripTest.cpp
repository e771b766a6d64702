// Documents of random text and formatting saved as .doc and read back by
// antiword, which must find the text that the plain-text format of the same
// document holds, and taken apart page by page, where no run table may reach
// into the properties. Long paragraphs fill several formatted disk pages, mixed
// fonts fill the font table, and each character's own colour makes one run
// per character.
#include "DocFormattedPageCheck.h"
#include "DocTestReader.h"
#include "ExternalReader.h"
#include "OurWordApp.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <random>

namespace calvenne::wordprocessor {
namespace {

// Every choice is drawn from one Mersenne Twister seeded by the test parameter, so a seed always
// replays the same sequence of calls on the app, and both tests build their document from the same
// seed.
class RandomDocument {
public:
    explicit RandomDocument(unsigned seed) : m_random(seed) {}

    // Types all the text first, then formats and recolours: the paragraph and character counts are
    // read after typing, so the picks fall on positions that exist. The same paragraph or
    // character may be picked more than once.
    automation::WordDocument &compose(automation::WordApp &app)
    {
        automation::WordDocument &document = app.DocumentsAdd();
        automation::WordSelection &selection = app.Selection();
        const int pieces = pick(1, 40);
        for (int i = 0; i < pieces; ++i) {
            setRandomFont(selection);
            // About one piece in ten is 500 to 4000 characters long, enough to fill several
            // formatted disk pages; the rest have up to 80 characters and may be empty.
            selection.TypeText(text(pick(0, 9) == 0 ? pick(500, 4000) : pick(0, 80)));
            // A paragraph mark follows about one piece in three.
            if (pick(0, 2) == 0)
                selection.TypeParagraph();
        }
        const int paragraphs = document.ParagraphsCount();
        for (int n = pick(0, 6); n > 0; --n)
            formatParagraph(document, pick(1, paragraphs));
        const int characters = document.CharactersCount();
        // Up to 300 single-character colour changes split runs down to one character each.
        for (int n = pick(0, 300); n > 0; --n)
            document.SetCharacterColor(pick(1, characters), color());
        // The header and the page numbers are each added with even odds, independently of each
        // other.
        if (pick(0, 1)) {
            document.SetHeaderFooterFontName(1, automation::HeaderFooterKind::Header, fontName());
            document.SetHeaderFooterText(1, automation::HeaderFooterKind::Header,
                                         text(pick(0, 30)));
        }
        if (pick(0, 1))
            document.AddPageNumbers(1, pick(0, 2));
        return document;
    }

private:
    // Both bounds are included. Each call makes a fresh distribution that draws from the shared
    // engine, so adding or reordering calls changes every later pick and thus the document that a
    // seed gives.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    automation::WordColor color() { return static_cast<automation::WordColor>(pick(0, 0xFFFFFF)); }

    QString fontName()
    {
        // Built once: names in Chinese script, common Latin fonts, and one long name, all of which
        // the font table has to take.
        static const QStringList names{
            QStringLiteral("宋体"),
            QStringLiteral("新宋体"),
            QStringLiteral("幼圆"),
            QStringLiteral("Trebuchet MS"),
            QStringLiteral("Arial"),
            QStringLiteral("A font nobody has, with a rather long name indeed")};
        return names[pick(0, static_cast<int>(names.size()) - 1)];
    }

    void setRandomFont(automation::WordSelection &selection)
    {
        static const QStringList sizes{QStringLiteral("6.5"), QStringLiteral("10"),
                                       QStringLiteral("12"), QStringLiteral("72")};
        selection.SetFontBold(pick(0, 1));
        selection.SetFontName(fontName());
        selection.SetFontSize(sizes[pick(0, 3)]);
        selection.SetFontColor(color());
    }

    void formatParagraph(automation::WordDocument &document, int paragraph)
    {
        document.SetParagraphAlignment(paragraph, pick(0, 3));
        document.SetParagraphLineSpacingRule(paragraph, pick(0, 5));
        document.SetParagraphLineSpacing(paragraph, pick(1, 40));
        if (pick(0, 1))
            document.SetParagraphShading(paragraph, color());
        document.SetParagraphBordersEnable(paragraph, true);
        document.SetParagraphBordersOutsideLineStyle(paragraph, pick(0, 24));
        document.SetParagraphBordersInsideLineStyle(paragraph, pick(0, 24));
        document.SetParagraphBordersShadow(paragraph, pick(0, 1));
        document.SetParagraphBordersOutsideLineWidth(paragraph, 24);
    }

    // Latin words, Chinese, other scripts, punctuation and control
    // characters, line and paragraph breaks among them.
    QString text(int length)
    {
        QString out;
        // length is a floor, not an exact size: a line break adds two characters, so the text may
        // run one past it, and a length of 0 gives an empty string.
        while (out.size() < length) {
            // Six of the ten cases pick from a listed range or set; cases 6 to 9 give lowercase
            // letters, so about four characters in ten are a to z.
            switch (pick(0, 9)) {
            case 0: out += QChar(pick(0x4E00, 0x9FA5)); break;
            case 1: out += QChar(pick(0x0400, 0x04FF)); break;
            case 2: out += QChar(pick(0x00A1, 0x00FF)); break;
            // Control characters from U+0001 up, never NUL.
            case 3: out += QChar(pick(0x01, 0x1F)); break;
            case 4: out += QStringLiteral("\r\n"); break;
            // The literal holds 14 characters, indexed 0 to 13.
            case 5: out += QChar(u"\t\v \"'&<>{}\\—“”"[pick(0, 13)]); break;
            default: out += QChar(pick('a', 'z')); break;
            }
        }
        return out;
    }

    std::mt19937 m_random;
};

class DocRandomRoundTripTest : public testing::TestWithParam<unsigned> {};

TEST_P(DocRandomRoundTripTest, AntiwordFindsTheTextOfThePlainTextFormat)
{
    const ExternalReader antiword{QStringLiteral("antiword"),
                                  {QStringLiteral("-w"), QStringLiteral("0"), QStringLiteral("-m"),
                                   QStringLiteral("UTF-8.txt")}};
    if (!antiword.isInstalled())
        GTEST_SKIP() << "antiword is not installed (scripts/install-deps.sh)";
    QTemporaryDir folder;
    const std::unique_ptr<automation::WordApp> app = createWordApp();
    automation::WordDocument &document = RandomDocument(GetParam()).compose(*app);
    const QString doc = folder.filePath(QStringLiteral("random.doc"));
    const QString plain = folder.filePath(QStringLiteral("random.txt"));
    document.SaveAs(doc, std::nullopt);
    // The same document saved in the plain-text format gives the lines antiword must reproduce.
    document.SaveAs(plain, 2);

    QFile plainFile(plain);
    ASSERT_TRUE(plainFile.open(QIODevice::ReadOnly));
    // The plain-text save is decoded with the system codec.
    QStringDecoder decoder(QStringConverter::System);
    const QString expected = decoder.decode(plainFile.readAll());
    QString error;
    // A failed antiword run is fatal and names the seed, so that seed can be run again alone.
    const auto lines = antiword.read(doc, &error);
    ASSERT_TRUE(lines) << "seed " << GetParam() << ": " << error.toStdString();
    EXPECT_EQ(*lines, comparableLines(expected)) << "seed " << GetParam();
}

TEST_P(DocRandomRoundTripTest, NoFormattedPageIsDamaged)
{
    QTemporaryDir folder;
    const std::unique_ptr<automation::WordApp> app = createWordApp();
    automation::WordDocument &document = RandomDocument(GetParam()).compose(*app);
    const QString saved = folder.filePath(QStringLiteral("random.doc"));
    document.SaveAs(saved, std::nullopt);
    const auto doc = DocTestReader::openFile(saved);
    ASSERT_TRUE(doc);
    EXPECT_EQ(checkFormattedPages(*doc).problems, QStringList()) << "seed " << GetParam();
}

// Seeds 1 to 40, as the range's end is excluded.
INSTANTIATE_TEST_SUITE_P(Seeds, DocRandomRoundTripTest, testing::Range(1u, 41u));

} // namespace
} // namespace calvenne::wordprocessor
