// Every deck of the corpus converted to .doc by the command line, as users
// convert them: no formatted disk page of any of the documents may be
// damaged. Larger decks fill many pages with runs of a few shared
// properties, which is where a page's run table once ran into them.
#include "DocFormattedPageCheck.h"
#include "DocTestReader.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <iostream>

namespace calvenne::wordprocessor {
namespace {

TEST(DocCorpusPagesTest, NoDeckGetsADamagedFormattedPage)
{
    const QDir corpus(QStringLiteral(CALVENNE_CORPUS_DIR));
    if (!corpus.exists())
        GTEST_SKIP() << "corpus folder " << CALVENNE_CORPUS_DIR << " is absent";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // One run over the folder: a worker a deck, two at a time.
    QProcess calvenne;
    calvenne.start(QStringLiteral(CALVENNE_BINARY),
                   {QStringLiteral("convert"), corpus.path(), QStringLiteral("--to"),
                    QStringLiteral("doc"), QStringLiteral("--output-dir"), out.path(),
                    QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("--quiet")});
    ASSERT_TRUE(calvenne.waitForFinished(280000)) << "the conversion of the corpus did not finish";
    // 1: some decks are encrypted or broken and fail cleanly; those have no .doc.
    ASSERT_LE(calvenne.exitCode(), 1) << calvenne.readAllStandardError().constData();

    int documents = 0;
    int pages = 0;
    for (const QString &line :
         QString::fromUtf8(calvenne.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.value(0) != QLatin1String("ok"))
            continue;
        const QString deck = QFileInfo(fields.value(1)).fileName();
        const QStringList written =
            QDir(fields.value(2)).entryList({QStringLiteral("*.doc")}, QDir::Files);
        ASSERT_EQ(written.size(), 1) << deck.toStdString();
        const auto doc = DocTestReader::openFile(QDir(fields.value(2)).filePath(written.front()));
        ASSERT_TRUE(doc) << deck.toStdString();
        const FormattedPagesReport report = checkFormattedPages(*doc);
        EXPECT_EQ(report.problems, QStringList()) << deck.toStdString();
        EXPECT_GE(report.pages, 2) << deck.toStdString(); // at least one of each kind
        ++documents;
        pages += report.pages;
    }
    // Nearly all of the corpus converts; a run that lost most of it says so here.
    EXPECT_GE(documents,
              static_cast<int>(
                  corpus.entryList({QStringLiteral("*.ppt"), QStringLiteral("*.pptx")}).size())
                  * 3 / 4);
    std::cout << documents << " documents, " << pages << " formatted disk pages checked\n";
}

} // namespace
} // namespace calvenne::wordprocessor
