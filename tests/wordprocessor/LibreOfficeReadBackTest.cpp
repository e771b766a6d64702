// LibreOffice opens our RTF, Word 2003 XML and Word 97-2003 files and
// finds the same text, and in the .doc the formatting too. Needs soffice
// (scripts/install-libreoffice.sh); skips without it.
#include "FlatOdtReader.h"
#include "LibreOfficeConversion.h"
#include "OurWordApp.h"
#include "SampleDocument.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace calvenne::wordprocessor {
namespace {

// One saved format: the test name suffix, the value handed to SaveAs, and the ending given to the
// saved file.
struct ReadBackCase {
    const char *name;
    std::optional<std::int16_t> format; // none: the default, the .doc
    const char *ending;
};

class LibreOfficeReadBackTest : public testing::TestWithParam<ReadBackCase> {};

// The text LibreOffice exports, one paragraph a line, without the trailing
// empty lines of the final paragraph.
QStringList exportedLines(const QByteArray &text)
{
    // Removes any byte-order mark and turns CRLF into LF before splitting, so "a\r\nb\r\n" gives
    // "a", "b", "" and the loop below drops the last one.
    QStringList lines = QString::fromUtf8(text)
                            .remove(QChar(0xFEFF))
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// `saved` converted by LibreOffice, or a failed test.
QByteArray convertedByLibreOffice(const QString &saved, const QString &filter,
                                  const QString &ending)
{
    QString log;
    // The saved file's own folder is the work folder, so the profile and out land in the temporary
    // directory. With one input the result has exactly one entry.
    const QByteArray converted =
        convertWithLibreOffice({saved}, filter, ending, QFileInfo(saved).path(), &log).front();
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a void function. An
    // empty result still reaches the caller's comparison and fails it there.
    EXPECT_FALSE(converted.isEmpty()) << log.toStdString();
    return converted;
}

TEST_P(LibreOfficeReadBackTest, ShowsTheSameText)
{
    if (!hasLibreOffice())
        GTEST_SKIP() << "soffice is not installed (scripts/install-libreoffice.sh installs it)";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Four slides give each of the two title kinds twice.
    const std::vector<SampleSlide> slides = SampleDocument::deck(4);
    const std::unique_ptr<automation::WordApp> app = createWordApp();
    automation::WordDocument &document = SampleDocument::compose(*app, slides);
    const QString saved =
        folder.filePath(QStringLiteral("deck") + QLatin1String(GetParam().ending));
    // format is optional; nullopt keeps SaveAs's default, which the case list uses for .doc.
    document.SaveAs(saved, GetParam().format);

    const QByteArray text = convertedByLibreOffice(
        saved, QStringLiteral("txt:Text (encoded):UTF8,LF,,,"), QStringLiteral(".txt"));
    EXPECT_EQ(exportedLines(text), SampleDocument::expectedLines(slides));
}

// The name generator makes each case's name the test suffix, e.g. ShowsTheSameText/Rtf.
INSTANTIATE_TEST_SUITE_P(Formats, LibreOfficeReadBackTest,
                         testing::Values(ReadBackCase{"Rtf", 6, ".rtf"},
                                         ReadBackCase{"WordXml", 11, ".xml"},
                                         ReadBackCase{"Doc", std::nullopt, ".doc"}),
                         [](const testing::TestParamInfo<ReadBackCase> &info) {
                             return std::string(info.param.name);
                         });

// The first heading in one colour, centred and shaded as the single-colour
// heading pass leaves it; the others in per-character gradients.
class LibreOfficeDocFormattingTest : public testing::Test {
protected:
    // WordColor is packed as 0x00BBGGRR, so 0xFF98CC is red CC, green 98 and blue FF, which is the
    // #cc98ff the ODT checks expect.
    static constexpr automation::WordColor kHeadingColor = 0xFF98CC; // #cc98ff

    // GTEST_SKIP in SetUp skips the test body as well. The members below are built before SetUp
    // runs, so slides and app are ready here.
    void SetUp() override
    {
        if (!hasLibreOffice())
            GTEST_SKIP() << "soffice is not installed (scripts/install-libreoffice.sh installs it)";
        ASSERT_TRUE(folder.isValid());
        automation::WordDocument &document = SampleDocument::compose(*app, slides);
        const int headingLength = static_cast<int>(SampleDocument::heading(1, slides[0]).size());
        // Character positions start at 1. Colouring positions 1 to the heading's length replaces
        // the gradient that compose gave the first heading with one colour.
        for (int k = 1; k <= headingLength; ++k)
            document.SetCharacterColor(k, kHeadingColor);
        document.SetParagraphAlignment(1, 1);
        document.SetParagraphShading(1, kHeadingColor);
        const QString saved = folder.filePath(QStringLiteral("deck.doc"));
        // nullopt saves in the default .doc format, which is then converted to flat ODT and parsed
        // for the checks.
        document.SaveAs(saved, std::nullopt);
        odt = FlatOdt::parse(
            convertedByLibreOffice(saved, QStringLiteral("fodt"), QStringLiteral(".fodt")));
        // An empty body means the conversion or the parse failed; the ASSERT stops the test before
        // it looks up paragraphs.
        ASSERT_FALSE(odt.body.empty());
    }

    // Returns the first body paragraph whose whole text matches, or nullptr; callers ASSERT on the
    // result before using it.
    const OdtParagraph *bodyParagraph(const QString &text) const
    {
        for (const OdtParagraph &paragraph : odt.body) {
            if (paragraph.text() == text)
                return &paragraph;
        }
        return nullptr;
    }

    QTemporaryDir folder;
    // The first heading gets the single colour in SetUp, and the second keeps its gradient.
    const std::vector<SampleSlide> slides = SampleDocument::deck(3);
    const std::unique_ptr<automation::WordApp> app = createWordApp();
    FlatOdt odt;
};

TEST_F(LibreOfficeDocFormattingTest, HeadingsAreBoldInTheirFontWithSingleAndGradientColours)
{
    const OdtParagraph *single = bodyParagraph(SampleDocument::heading(1, slides[0]));
    const OdtParagraph *gradient = bodyParagraph(SampleDocument::heading(2, slides[1]));
    ASSERT_TRUE(single && gradient);
    EXPECT_EQ(single->properties.value(QStringLiteral("fo:text-align")), QStringLiteral("center"));
    EXPECT_EQ(single->properties.value(QStringLiteral("fo:background-color")),
              QStringLiteral("#cc98ff"));
    QSet<QString> gradientColors;
    // Both headings must be bold, in the Chinese face and at 12pt; only the colour check differs
    // between them.
    for (const OdtParagraph *heading : {single, gradient}) {
        for (const OdtSpan &span : heading->spans) {
            EXPECT_EQ(span.properties.value(QStringLiteral("fo:font-weight")),
                      QStringLiteral("bold"))
                << span.text.toStdString();
            EXPECT_EQ(span.properties.value(QStringLiteral("style:font-name-asian")),
                      QStringLiteral("幼圆"));
            EXPECT_EQ(span.properties.value(QStringLiteral("fo:font-size")),
                      QStringLiteral("12pt"));
            // Gradient colours are collected rather than compared, since each span may carry a
            // different one.
            if (heading == single)
                EXPECT_EQ(span.properties.value(QStringLiteral("fo:color")),
                          QStringLiteral("#cc98ff"));
            else
                gradientColors.insert(span.properties.value(QStringLiteral("fo:color")));
        }
    }
    // One colour a character, stepping from yellow toward blue.
    EXPECT_GE(gradientColors.size(),
              static_cast<qsizetype>(SampleDocument::heading(2, slides[1]).size()) - 2);
}

TEST_F(LibreOfficeDocFormattingTest, TheClosingParagraphIsSmallRedAndBoxedWithAShadow)
{
    const OdtParagraph *closing = bodyParagraph(SampleDocument::kFooterText);
    ASSERT_TRUE(closing);
    for (const OdtSpan &span : closing->spans) {
        EXPECT_EQ(span.properties.value(QStringLiteral("fo:color")), QStringLiteral("#ff0000"));
        EXPECT_EQ(span.properties.value(QStringLiteral("fo:font-size")), QStringLiteral("6.5pt"));
    }
    // A missing property defaults to "none", so an absent border or shadow fails the check instead
    // of passing it.
    EXPECT_NE(closing->properties.value(QStringLiteral("fo:border"), QStringLiteral("none")),
              QStringLiteral("none"));
    EXPECT_NE(closing->properties.value(QStringLiteral("style:shadow"), QStringLiteral("none")),
              QStringLiteral("none"));
    // Exactly eight points.
    EXPECT_EQ(closing->properties.value(QStringLiteral("fo:line-height")),
              QStringLiteral("0.111in"));
}

TEST_F(LibreOfficeDocFormattingTest, TheHeaderHoldsTheTextAndTheFooterACentredPageNumber)
{
    // Only the first header paragraph and the first footer paragraph are checked.
    ASSERT_FALSE(odt.header.empty());
    EXPECT_EQ(odt.header.front().text(), SampleDocument::kHeaderText);
    for (const OdtSpan &span : odt.header.front().spans) {
        EXPECT_EQ(span.properties.value(QStringLiteral("fo:color")), QStringLiteral("#0000ff"));
        EXPECT_EQ(span.properties.value(QStringLiteral("fo:font-weight")), QStringLiteral("bold"));
        EXPECT_EQ(span.properties.value(QStringLiteral("style:font-name-asian")),
                  QStringLiteral("新宋体"));
    }
    ASSERT_FALSE(odt.footer.empty());
    EXPECT_TRUE(odt.footer.front().hasPageNumber);
    EXPECT_EQ(odt.footer.front().properties.value(QStringLiteral("fo:text-align")),
              QStringLiteral("center"));
}

} // namespace
} // namespace calvenne::wordprocessor
