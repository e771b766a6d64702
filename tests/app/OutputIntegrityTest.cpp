// What a user finds on disk after a run: each deck's own output, whole, in
// its own folder; nothing of a run that failed or was interrupted.
#include "CalvenneRun.h"
#include "QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(CALVENNE_SOURCE_DIR "/tests/fixtures/") + QLatin1String(name);
}

void copy(const QString &from, const QString &to)
{
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString() << " -> " << to.toStdString();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::Hidden | QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList picturesOf(int slides)
{
    QStringList names;
    for (int i = 1; i <= slides; ++i)
        names << QStringLiteral("第%1页.jpg").arg(i, 5, 10, QLatin1Char('0'));
    return names;
}

// Two decks of one base name (in any case, or in both formats) each get
// their own folder, holding exactly their own pictures.
TEST(OutputIntegrity, DecksOfOneBaseNameEachGetTheirOwnPictures)
{
    QTemporaryDir folder;
    copy(fixture("long-heading.ppt"), folder.filePath(QStringLiteral("a.ppt")));   // 3 slides
    copy(fixture("picture-first.ppt"), folder.filePath(QStringLiteral("a.PPT")));  // 2
    copy(fixture("text-order.ppt"), folder.filePath(QStringLiteral("talk.ppt")));  // 1
    copy(sampleDeck("sample.pptx"), folder.filePath(QStringLiteral("talk.pptx"))); // 5

    const CalvenneRun run =
        runCalvenne({QStringLiteral("convert"), folder.path(), QStringLiteral("-q")});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
    const QList<std::pair<QString, int>> expected = {{QStringLiteral("a"), 2},
                                                     {QStringLiteral("a_ppt"), 3},
                                                     {QStringLiteral("talk"), 1},
                                                     {QStringLiteral("talk_pptx"), 5}};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString output = folder.filePath(expected[i].first);
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("ok\t"))
                    && lines[i].endsWith(QLatin1Char('\t') + output))
            << lines[i].toStdString();
        EXPECT_EQ(entriesOf(output), picturesOf(expected[i].second))
            << expected[i].first.toStdString();
    }
}

// A deck replaced by a shorter one of the same name: after the re-run the
// folder holds the new deck's pictures only, and what the user put there.
TEST(OutputIntegrity, ARerunOfAShorterDeckLeavesNoPictureOfTheEarlierOne)
{
    QTemporaryDir folder;
    const QString deck = folder.filePath(QStringLiteral("talk.ppt"));
    const QStringList arguments{QStringLiteral("convert"), deck, QStringLiteral("-q")};
    copy(sampleDeck("sample.ppt"), deck);
    ASSERT_EQ(runCalvenne(arguments).exitCode, 0);
    QFile notes(folder.filePath(QStringLiteral("talk/notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();

    copy(fixture("picture-first.ppt"), deck);
    ASSERT_EQ(runCalvenne(arguments).exitCode, 0);

    EXPECT_EQ(entriesOf(folder.filePath(QStringLiteral("talk"))),
              QStringList{QStringLiteral("notes.txt")} + picturesOf(2));
    EXPECT_EQ(entriesOf(folder.path()),
              (QStringList{QStringLiteral("talk"), QStringLiteral("talk.ppt")}));
}

struct TargetCase {
    const char *keyword;
    const char *fileName;
};

class PlantedLink : public testing::TestWithParam<TargetCase> {};

// A link planted where an output file goes is replaced by the file; the
// file it pointed at is never written.
TEST_P(PlantedLink, IsReplacedNotWrittenThrough)
{
    QTemporaryDir folder;
    const QString deck = folder.filePath(QStringLiteral("sample.ppt"));
    copy(sampleDeck("sample.ppt"), deck);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sample")));
    QFile victim(folder.filePath(QStringLiteral("victim")));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("precious");
    victim.close();
    const QString output =
        folder.filePath(QStringLiteral("sample/")) + QString::fromUtf8(GetParam().fileName);
    ASSERT_TRUE(QFile::link(QStringLiteral("../victim"), output));

    const CalvenneRun run =
        runCalvenne({QStringLiteral("convert"), deck, QStringLiteral("--to"),
                     QString::fromLatin1(GetParam().keyword), QStringLiteral("-q")});

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo(output).isSymLink());
    EXPECT_GT(QFileInfo(output).size(), 0);
    EXPECT_EQ(readFileOrMissing(folder.filePath(QStringLiteral("victim"))), "precious");
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, PlantedLink,
    testing::Values(TargetCase{"jpg", "第00001页.jpg"}, TargetCase{"txt", "sample.txt"},
                    TargetCase{"stxt", "sample.txt"}, TargetCase{"rtf", "sample.rtf"},
                    TargetCase{"htm", "sample.htm"}, TargetCase{"html", "sample.html"},
                    TargetCase{"csshtml", "sample.html"}, TargetCase{"mht", "sample.mht"},
                    TargetCase{"mhtml", "sample.mhtml"}, TargetCase{"xml", "sample.xml"},
                    TargetCase{"doc", "sample.doc"}, TargetCase{"png", "第00001页.png"},
                    TargetCase{"pdf", "sample.pdf"}),
    [](const auto &info) { return std::string(info.param.keyword); });

// An output folder that is a link is not written through: the deck fails
// with the reason, and the folder the link points at stays empty.
TEST(OutputIntegrity, AnOutputFolderThatIsALinkIsRefused)
{
    QTemporaryDir folder;
    const QString deck = folder.filePath(QStringLiteral("sample.ppt"));
    copy(sampleDeck("sample.ppt"), deck);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("elsewhere")));
    ASSERT_TRUE(
        QFile::link(QStringLiteral("elsewhere"), folder.filePath(QStringLiteral("sample"))));

    const CalvenneRun run = runCalvenne({QStringLiteral("convert"), deck, QStringLiteral("--to"),
                                         QStringLiteral("txt"), QStringLiteral("-q")});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("failed\t") + deck + QLatin1Char('\t')));
    EXPECT_TRUE(run.out.contains(QStringLiteral("symbolic link"))) << run.out.toStdString();
    EXPECT_EQ(entriesOf(folder.filePath(QStringLiteral("elsewhere"))), QStringList());
}

// Interrupted in the middle of a folder run, the run ends by the signal;
// every deck's folder is then either its whole output or not there, and no
// unfinished output is left behind.
TEST(OutputIntegrity, AnInterruptedRunLeavesWholeOutputsOrNone)
{
    QTemporaryDir folder;
    constexpr int Decks = 4;
    for (int i = 0; i < Decks; ++i)
        copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("d%1.ppt").arg(i)));
    QProcess run;
    run.start(QStringLiteral(CALVENNE_BINARY),
              {QStringLiteral("convert"), folder.path(), QStringLiteral("--dpi"),
               QStringLiteral("300"), QStringLiteral("-q")});
    ASSERT_TRUE(run.waitForStarted());

    // Interrupt once some deck's pictures are being written.
    bool writing = false;
    QElapsedTimer waited;
    waited.start();
    while (!writing && run.state() == QProcess::Running && waited.elapsed() < 60000) {
        for (const QString &entry : entriesOf(folder.path())) {
            if (entry.startsWith(QLatin1Char('.')) && !entriesOf(folder.filePath(entry)).isEmpty())
                writing = true;
        }
        QThread::msleep(5);
    }
    ASSERT_TRUE(writing) << "the run ended before any picture was written";
    ::kill(pid_t(run.processId()), SIGINT);
    ASSERT_TRUE(run.waitForFinished(60000));

    EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(run.exitCode(), SIGINT);
    for (const QString &entry : entriesOf(folder.path())) {
        EXPECT_FALSE(entry.startsWith(QLatin1Char('.'))) << entry.toStdString();
        if (QFileInfo(folder.filePath(entry)).isDir()) {
            EXPECT_EQ(entriesOf(folder.filePath(entry)), picturesOf(5)) << entry.toStdString();
        }
    }
}

} // namespace
