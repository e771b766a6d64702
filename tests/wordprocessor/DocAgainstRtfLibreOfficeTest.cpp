// Corpus decks converted by the command line to .doc and to RTF, both read
// back by LibreOffice: what it finds in the .doc must be what it finds in the
// RTF of the same deck, paragraph by paragraph, for what a damaged .doc
// loses without a word: the headings' band and centring, borders and the
// colour of every character, the page number's included. These are larger
// decks, whose .doc fills many formatted disk pages.
//
// Needs soffice: scripts/install-libreoffice.sh, or
// `apt-get install --no-install-recommends libreoffice-writer-nogui`; the
// test skips without it, and without the corpus.
#include "FlatOdtReader.h"
#include "LibreOfficeConversion.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace calvenne::wordprocessor {
namespace {

// What is compared of a paragraph, one line: its text, alignment, shading,
// whether it has a border, and its characters' colours as runs.
QString described(const OdtParagraph &paragraph)
{
    const OdtProperties &own = paragraph.properties;
    bool border = false;
    for (const char *side :
         {"fo:border", "fo:border-top", "fo:border-bottom", "fo:border-left", "fo:border-right"})
        border |= own.value(QLatin1String(side), QStringLiteral("none")) != QLatin1String("none");
    QString colours;
    QString last;
    int count = 0;
    QString text;
    for (const OdtSpan &span : paragraph.spans) {
        const QString colour =
            span.properties.value(QStringLiteral("fo:color"), QStringLiteral("automatic"));
        for (const QChar c : span.text) {
            // A page number holds whatever value LibreOffice last laid out
            // for it, which differs between the two imports: one '#' stands
            // for it.
            if (paragraph.hasPageNumber && c.isDigit() && text.endsWith(u'#'))
                continue;
            text += paragraph.hasPageNumber && c.isDigit() ? QChar(u'#') : c;
            if (colour != last && count > 0) {
                colours += QStringLiteral(" %1x%2").arg(last).arg(count);
                count = 0;
            }
            last = colour;
            ++count;
        }
    }
    if (count > 0)
        colours += QStringLiteral(" %1x%2").arg(last).arg(count);
    return QStringLiteral("%1 [align %2, band %3, border %4, colours%5]")
        .arg(text, own.value(QStringLiteral("fo:text-align"), QStringLiteral("start")),
             own.value(QStringLiteral("fo:background-color"), QStringLiteral("transparent")),
             border ? QStringLiteral("yes") : QStringLiteral("no"), colours);
}

// The .doc ends in a paragraph mark of its own, which LibreOffice shows as
// an empty last paragraph; an RTF has none.
QStringList described(const std::vector<OdtParagraph> &story)
{
    size_t end = story.size();
    while (end > 0 && story[end - 1].text().isEmpty())
        --end;
    QStringList lines;
    for (size_t i = 0; i < end; ++i)
        lines << described(story[i]);
    return lines;
}

// The paragraphs told apart, each as its number and the two descriptions;
// empty when the stories match.
QStringList differences(const std::vector<OdtParagraph> &fromDoc,
                        const std::vector<OdtParagraph> &fromRtf)
{
    const QStringList doc = described(fromDoc);
    const QStringList rtf = described(fromRtf);
    QStringList found;
    if (doc.size() != rtf.size())
        found << QStringLiteral("%1 paragraphs in the .doc, %2 in the RTF")
                     .arg(doc.size())
                     .arg(rtf.size());
    for (qsizetype i = 0; i < std::min(doc.size(), rtf.size()); ++i) {
        if (doc[i] != rtf[i])
            found
                << QStringLiteral("paragraph %1: .doc %2 / RTF %3").arg(i + 1).arg(doc[i], rtf[i]);
    }
    return found;
}

// Converts `deck` with the command line; gives the written file.
QString converted(const QString &deck, const char *target, const QString &outFolder)
{
    QProcess calvenne;
    calvenne.start(QStringLiteral(CALVENNE_BINARY),
                   {QStringLiteral("convert"), deck, QStringLiteral("--to"), QLatin1String(target),
                    QStringLiteral("--output-dir"), outFolder, QStringLiteral("--quiet")});
    EXPECT_TRUE(calvenne.waitForFinished(120000));
    EXPECT_EQ(calvenne.exitCode(), 0) << calvenne.readAllStandardError().constData();
    const QString name = QFileInfo(deck).completeBaseName();
    return QDir(outFolder).filePath(name + u'/' + name + u'.' + QLatin1String(target));
}

class DocAgainstRtfLibreOfficeTest : public testing::TestWithParam<const char *> {};

TEST_P(DocAgainstRtfLibreOfficeTest, LibreOfficeReadsTheSameFormattingFromTheDocAsFromTheRtf)
{
    if (!hasLibreOffice())
        GTEST_SKIP() << "soffice is not installed (scripts/install-libreoffice.sh installs it)";
    const QString deck =
        QDir(QStringLiteral(CALVENNE_CORPUS_DIR)).filePath(QLatin1String(GetParam()));
    if (!QFile::exists(deck))
        GTEST_SKIP() << deck.toStdString() << " is absent";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Apart, as LibreOffice names its outputs by the inputs' base names.
    const QString doc = folder.filePath(QStringLiteral("fromDoc.doc"));
    const QString rtf = folder.filePath(QStringLiteral("fromRtf.rtf"));
    ASSERT_TRUE(
        QFile::copy(converted(deck, "doc", folder.filePath(QStringLiteral("calvenne"))), doc));
    ASSERT_TRUE(
        QFile::copy(converted(deck, "rtf", folder.filePath(QStringLiteral("calvenne"))), rtf));
    QString log;
    const std::vector<QByteArray> odt = convertWithLibreOffice(
        {doc, rtf}, QStringLiteral("fodt"), QStringLiteral(".fodt"), folder.path(), &log);
    ASSERT_FALSE(odt[0].isEmpty() || odt[1].isEmpty()) << log.toStdString();

    const FlatOdt fromDoc = FlatOdt::parse(odt[0]);
    const FlatOdt fromRtf = FlatOdt::parse(odt[1]);
    ASSERT_FALSE(fromRtf.body.empty());
    EXPECT_EQ(differences(fromDoc.body, fromRtf.body), QStringList()) << "body";
    EXPECT_EQ(differences(fromDoc.header, fromRtf.header), QStringList()) << "header";
    EXPECT_EQ(differences(fromDoc.footer, fromRtf.footer), QStringList()) << "footer";
}

INSTANTIATE_TEST_SUITE_P(Decks, DocAgainstRtfLibreOfficeTest,
                         testing::Values("alterman_security.ppt", "customGeo.ppt", "bullets.ppt",
                                         "23884_defense_FINAL_OOimport_edit.ppt", "themes.pptx"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string name = info.param;
                             for (char &c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

} // namespace
} // namespace calvenne::wordprocessor
