// LibreOffice opens our RTF and Word 2003 XML files and finds the same
// text. Needs soffice (scripts/install-libreoffice.sh); skips without it.
#include "OurWordApp.h"
#include "SampleDocument.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace calvenne {
namespace {

struct ReadBackCase {
    const char *name;
    std::int16_t format;
    const char *ending;
};

class LibreOfficeReadBackTest : public testing::TestWithParam<ReadBackCase> {};

// The text LibreOffice exports, one paragraph a line, without the trailing
// empty lines of the final paragraph.
QStringList exportedLines(const QByteArray &text)
{
    QStringList lines = QString::fromUtf8(text).remove(QChar(0xFEFF)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TEST_P(LibreOfficeReadBackTest, ShowsTheSameText)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed (scripts/install-libreoffice.sh installs it)";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::vector<SampleSlide> slides = SampleDocument::deck(4);
    const std::unique_ptr<WordApp> app = createWordApp();
    WordDocument &document = SampleDocument::compose(*app, slides);
    const QString saved = folder.filePath(QStringLiteral("deck") + QLatin1String(GetParam().ending));
    document.SaveAs(saved, GetParam().format);

    // A profile of its own, so that a running office or another test cannot
    // hold the lock.
    const QString out = folder.filePath(QStringLiteral("out"));
    QProcess process;
    process.start(soffice, {QStringLiteral("-env:UserInstallation=")
                                + QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                            QStringLiteral("txt:Text (encoded):UTF8,LF,,,"), QStringLiteral("--outdir"), out, saved});
    ASSERT_TRUE(process.waitForFinished(180000)) << "soffice did not finish";
    QFile text(QDir(out).filePath(QStringLiteral("deck.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << process.readAllStandardError().constData()
                                                << process.readAllStandardOutput().constData();
    EXPECT_EQ(exportedLines(text.readAll()), SampleDocument::expectedLines(slides));
}

INSTANTIATE_TEST_SUITE_P(Formats, LibreOfficeReadBackTest,
                         testing::Values(ReadBackCase{"Rtf", 6, ".rtf"}, ReadBackCase{"WordXml", 11, ".xml"}),
                         [](const testing::TestParamInfo<ReadBackCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace calvenne
