// Runs of the calvenne binary as a cluster task makes them: a list of
// inputs, one share of it, a results file, and a re-run that leaves done
// work alone.
#include "CalvenneRun.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void copy(const QString &from, const QString &to)
{
    ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The results file's lines as objects, without the time each took, and with
// `outputRoot` (where the run wrote) cut from the output folders; sorted.
QStringList resultsOf(const QString &path, const QString &outputRoot)
{
    QStringList results;
    for (const QByteArray &line : readFileOrMissing(path).split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonObject object = QJsonDocument::fromJson(line).object();
        EXPECT_TRUE(object.contains(QStringLiteral("seconds"))) << line.toStdString();
        object.remove(QStringLiteral("seconds"));
        object[QStringLiteral("output")] =
            object[QStringLiteral("output")].toString().replace(outputRoot, QStringLiteral("OUT"));
        results << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
    results.sort();
    return results;
}

// A folder of decks for a list run: both sample decks and fixtures, one deck
// that is not a presentation, and a name holding a line break.
QByteArray makeDecks(const QString &folder)
{
    QByteArray list;
    const auto add = [&](const QString &from, const QString &name) {
        copy(from, folder + QLatin1Char('/') + name);
        list += QFile::encodeName(folder + QLatin1Char('/') + name) + '\0';
    };
    add(sampleDeck("sample.ppt"), QStringLiteral("sample.ppt"));
    add(sampleDeck("sample.pptx"), QStringLiteral("sample.pptx"));
    for (const char *name : {"text-order.ppt", "line-breaks.pptx", "group-and-table.ppt"})
        add(QStringLiteral(CALVENNE_FIXTURES_DIR "/") + QLatin1String(name), QLatin1String(name));
    add(sampleDeck("sample.ppt"), QStringLiteral("two\nlines.ppt"));
    writeFile(folder + QStringLiteral("/broken.ppt"), "not a presentation");
    list += QFile::encodeName(folder + QStringLiteral("/broken.ppt")) + '\0';
    return list;
}

// The shares of a NUL-separated list, each task with its own results file,
// add up to what one run of the whole list gives: the same results (the
// failure included, reported once), the same files, each deck in one share.
TEST(ClusterRun, SharesOfAListAddUpToOneRunOfIt)
{
    QTemporaryDir top;
    QDir(top.path()).mkdir(QStringLiteral("decks"));
    const QByteArray list = makeDecks(top.filePath(QStringLiteral("decks")));
    writeFile(top.filePath(QStringLiteral("list")), list);
    const QStringList common{QStringLiteral("convert"),
                             QStringLiteral("--files-from"),
                             top.filePath(QStringLiteral("list")),
                             QStringLiteral("--null"),
                             QStringLiteral("-t"),
                             QStringLiteral("txt"),
                             QStringLiteral("-q")};

    const CalvenneRun whole = runCalvenne(
        common
        + QStringList{"-o", top.filePath("whole"), "--results", top.filePath("whole.jsonl")});
    EXPECT_EQ(whole.exitCode, 1) << whole.err.toStdString();
    const QStringList expected = resultsOf(top.filePath("whole.jsonl"), top.filePath("whole"));
    ASSERT_EQ(expected.size(), 7);

    QStringList merged, out;
    for (int shard = 0; shard < 3; ++shard) {
        const QString results = top.filePath(QStringLiteral("shard%1.jsonl").arg(shard));
        const CalvenneRun run =
            runCalvenne(common
                        + QStringList{"-o", top.filePath("shards"), "--results", results, "--shard",
                                      QStringLiteral("%1/3").arg(shard)});
        EXPECT_LE(run.exitCode, 1) << run.err.toStdString();
        const QStringList lines = resultsOf(results, top.filePath("shards"));
        EXPECT_GE(lines.size(), 2) << "shard " << shard;
        merged << lines;
        out << QString(run.out)
                   .replace(top.filePath("shards"), top.filePath("whole"))
                   .split(u'\n', Qt::SkipEmptyParts);
    }
    merged.sort();
    EXPECT_EQ(merged, expected);
    QStringList wholeOut = whole.out.split(u'\n', Qt::SkipEmptyParts);
    wholeOut.sort();
    out.sort();
    EXPECT_EQ(out, wholeOut);
    EXPECT_EQ(filesBelow(top.filePath("shards")), filesBelow(top.filePath("whole")));
}

// A list on standard input, one name a line, gives what the same names on
// the command line give; the results file says what each deck came to.
TEST(ClusterRun, AListOnStandardInputIsReadLikeTheCommandLine)
{
    QTemporaryDir top;
    copy(sampleDeck("sample.ppt"), top.filePath("a.ppt"));
    writeFile(top.filePath("b.ppt"), "not a presentation");
    QProcess run;
    run.start(QStringLiteral(CALVENNE_BINARY),
              {"convert", "--files-from", "-", "-t", "rtf", "--results", top.filePath("r.jsonl")});
    ASSERT_TRUE(run.waitForStarted());
    run.write(QFile::encodeName(top.filePath("a.ppt") + "\n" + top.filePath("b.ppt") + "\n"));
    run.closeWriteChannel();
    ASSERT_TRUE(run.waitForFinished(60000));

    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()).section(u'\t', 0, 2),
              QStringLiteral("ok\t%1\t%2\nfailed").arg(top.filePath("a.ppt"), top.filePath("a")));
    const QList<QByteArray> lines = readFileOrMissing(top.filePath("r.jsonl")).split('\n');
    ASSERT_EQ(lines.size(), 3); // and the final line break
    const QJsonObject ok = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(ok.value("status").toString(), QStringLiteral("ok"));
    EXPECT_EQ(ok.value("output").toString(), top.filePath("a"));
    EXPECT_EQ(ok.value("slides").toInt(), 5);
    EXPECT_EQ(ok.value("bytes").toInteger(), QFileInfo(top.filePath("a/a.rtf")).size());
    EXPECT_EQ(ok.value("target").toString(), QStringLiteral("rtf"));
    EXPECT_GT(ok.value("seconds").toDouble(), 0);
    const QJsonObject failed = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(failed.value("status").toString(), QStringLiteral("failed"));
    EXPECT_EQ(failed.value("reason").toString(), QStringLiteral("The file is not a presentation."));
    EXPECT_EQ(failed.value("bytes").toInteger(), 0);
}

TEST(ClusterRun, AListOrResultsFileThatCannotBeUsedStopsTheRunBeforeItStarts)
{
    QTemporaryDir top;
    copy(sampleDeck("sample.ppt"), top.filePath("a.ppt"));
    const CalvenneRun noList = runCalvenne({"convert", "--files-from", top.filePath("none")});
    EXPECT_EQ(noList.exitCode, 2);
    EXPECT_TRUE(noList.err.startsWith("calvenne: cannot read the list of inputs"))
        << noList.err.toStdString();
    const CalvenneRun noResults = runCalvenne(
        {"convert", top.filePath("a.ppt"), "-t", "txt", "--results", top.filePath("no/r.jsonl")});
    EXPECT_EQ(noResults.exitCode, 2);
    EXPECT_TRUE(noResults.err.startsWith("calvenne: cannot write the results file"))
        << noResults.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(top.filePath("a")));
}

struct RerunCase {
    const char *name;
    std::function<void(const QString &folder)> change; // between the runs
    QStringList options;                               // of the second run
    bool skipped;
};

class SkipDone : public testing::TestWithParam<RerunCase> {};

// A second run with --skip-done leaves a deck's complete output alone, and
// converts it again when the deck, the options or the output changed.
TEST_P(SkipDone, ConvertsAgainOnlyWhatChanged)
{
    QTemporaryDir top;
    const QString deck = top.filePath("talk.ppt");
    copy(sampleDeck("sample.ppt"), deck);
    const QStringList first{"convert", deck, "-t", "jpg", "--dpi", "20", "-q", "--skip-done"};
    ASSERT_EQ(runCalvenne(first).exitCode, 0);
    const QMap<QString, QByteArray> before = filesBelow(top.filePath("talk"));
    ASSERT_EQ(before.size(), 6); // five slides and the record
    const QDateTime written = QFileInfo(top.filePath("talk/第00001页.jpg")).lastModified();

    GetParam().change(top.path());
    const CalvenneRun second = runCalvenne(
        QStringList{"convert", deck, "-q", "--skip-done", "--results", top.filePath("r.jsonl")}
        + GetParam().options);

    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    const QJsonObject result =
        QJsonDocument::fromJson(readFileOrMissing(top.filePath("r.jsonl"))).object();
    if (GetParam().skipped) {
        EXPECT_EQ(second.out, QStringLiteral("skipped\t%1\t%2\n").arg(deck, top.filePath("talk")));
        EXPECT_EQ(result.value("status").toString(), QStringLiteral("skipped"));
        EXPECT_EQ(result.value("slides").toInt(), 5);
        EXPECT_GT(result.value("bytes").toInteger(), 1000);
        EXPECT_EQ(QFileInfo(top.filePath("talk/第00001页.jpg")).lastModified(), written);
        EXPECT_EQ(filesBelow(top.filePath("talk")), before);
    } else {
        EXPECT_TRUE(second.out.startsWith("ok\t")) << second.out.toStdString();
        EXPECT_EQ(result.value("status").toString(), QStringLiteral("ok"));
        // Recorded again: a third run leaves it alone.
        const CalvenneRun third =
            runCalvenne(QStringList{"convert", deck, "-q", "--skip-done"} + GetParam().options);
        EXPECT_TRUE(third.out.startsWith("skipped\t")) << third.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkipDone,
    testing::Values(
        RerunCase{
            "sameDeckSameOptions", [](const QString &) {}, {"-t", "jpg", "--dpi", "20"}, true},
        RerunCase{"deckReplaced",
                  [](const QString &top) {
                      QFile::remove(top + "/talk.ppt");
                      QFile::copy(sampleDeck("sample.pptx"), top + "/talk.ppt");
                  },
                  {"-t", "jpg", "--dpi", "20"},
                  false},
        RerunCase{"deckTouched",
                  [](const QString &top) {
                      QFile deck(top + "/talk.ppt");
                      deck.open(QIODevice::ReadWrite);
                      deck.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                       QFileDevice::FileModificationTime);
                  },
                  {"-t", "jpg", "--dpi", "20"},
                  false},
        RerunCase{"otherPictureSize", [](const QString &) {}, {"-t", "jpg", "--dpi", "30"}, false},
        RerunCase{"otherTarget", [](const QString &) {}, {"-t", "txt"}, false},
        RerunCase{"otherSlides",
                  [](const QString &) {},
                  {"-t", "jpg", "--dpi", "20", "--slides", "2-3"},
                  false},
        RerunCase{"aPictureRemoved",
                  [](const QString &top) { QFile::remove(top + "/talk/第00003页.jpg"); },
                  {"-t", "jpg", "--dpi", "20"},
                  false},
        RerunCase{"aPictureCut",
                  [](const QString &top) { QFile(top + "/talk/第00002页.jpg").resize(10); },
                  {"-t", "jpg", "--dpi", "20"},
                  false}),
    [](const auto &info) { return std::string(info.param.name); });

// Without --skip-done nothing is recorded: the output folder holds the
// output and nothing else, as it always has.
TEST(ClusterRun, ARunWithoutSkipDoneWritesNoRecord)
{
    QTemporaryDir top;
    copy(sampleDeck("sample.ppt"), top.filePath("talk.ppt"));
    ASSERT_EQ(runCalvenne({"convert", top.filePath("talk.ppt"), "-t", "txt", "-q"}).exitCode, 0);
    EXPECT_EQ(QDir(top.filePath("talk")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"talk.txt"});
}

} // namespace
