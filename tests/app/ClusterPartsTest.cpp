// The pieces a cluster task is made of: the list of inputs, the share of a
// plan a task takes, and the results file's lines.
#include "BatchPlan.h"
#include "CommandLineOptions.h"
#include "InputList.h"
#include "QtPrinters.h"
#include "ResultsFile.h"
#include "Shard.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace calvenne;

namespace {

// One list file: its bytes, whether names end with NUL rather than with line breaks, and the names
// expected back.
struct ListCase {
    const char *name;
    QByteArray bytes;
    bool nullSeparated;
    QStringList inputs;
};

// Each ListCase is written to a temporary file and read back with app::readInputList.
class InputListReading : public testing::TestWithParam<ListCase> {};

TEST_P(InputListReading, GivesTheListedNames)
{
    QTemporaryDir folder;
    QFile list(folder.filePath(QStringLiteral("list")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(GetParam().bytes);
    list.close();

    const auto read = app::readInputList(list.fileName(), GetParam().nullSeparated);

    // A readable list gives a QStringList; the other alternative holds an InputListError.
    ASSERT_TRUE(std::holds_alternative<QStringList>(read));
    EXPECT_EQ(std::get<QStringList>(read), GetParam().inputs);
}

// The NUL cases give their byte lengths, 14 and 9, because a QByteArray built from a plain C
// string would end at the first NUL. The cases show that line lists drop empty lines and need no
// final break. NUL lists keep line breaks, tabs and leading spaces inside names. A byte that does
// not decode is kept as one character of its own rather than replaced.
INSTANTIATE_TEST_SUITE_P(
    Lists, InputListReading,
    testing::Values(
        ListCase{"lines", "a.ppt\n/x/b c.pptx\n", false, {"a.ppt", "/x/b c.pptx"}},
        ListCase{"noFinalBreakAndBlankLines", "\na.ppt\n\nb.ppt", false, {"a.ppt", "b.ppt"}},
        // find -print0: a name may hold a line break.
        ListCase{"nul", QByteArray("a\nb.ppt\0c.ppt\0", 14), true, {"a\nb.ppt", "c.ppt"}},
        ListCase{"nulKeepsTabsAndSpaces", QByteArray(" t\tx.ppt\0", 9), true, {" t\tx.ppt"}},
        ListCase{"empty", "", false, {}},
        // Kept as its bytes, to be reported as the command line reports it.
        ListCase{
            "notUtf8", "caf\xe9.ppt\n", false, {QStringLiteral("caf") + QChar(0xDCE9) + ".ppt"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InputList, AListThatCannotBeReadSaysWhy)
{
    const auto read = app::readInputList(QStringLiteral("/no/such/list"), false);
    ASSERT_TRUE(std::holds_alternative<app::InputListError>(read));
    // The reason names the list and adds the system's error text.
    EXPECT_EQ(std::get<app::InputListError>(read).reason,
              QStringLiteral("cannot read the list of inputs /no/such/list: No such file or "
                             "directory"));
}

// Builds a plan without touching the disk. Each path becomes a presentation with output folder
// "/out" and its complete base name as folder name. Each problem path becomes a problem with a
// fixed reason.
frontend::BatchPlan planOf(const QStringList &paths, const QStringList &problems)
{
    frontend::BatchPlan plan;
    for (const QString &path : paths)
        plan.presentations << frontend::PlannedPresentation{path, QStringLiteral("/out"),
                                                            QFileInfo(path).completeBaseName()};
    for (const QString &path : problems)
        plan.problems << frontend::PlanProblem{path, QStringLiteral("no extension")};
    return plan;
}

// Presentations first, then problems, so a share's problem paths are counted too.
QStringList pathsOf(const frontend::BatchPlan &plan)
{
    QStringList paths;
    for (const auto &presentation : plan.presentations)
        paths << presentation.path;
    for (const auto &problem : plan.problems)
        paths << problem.path;
    return paths;
}

// Every presentation lands in exactly one share, the shares differ in size
// by one at most, and a task that sees the inputs in another order takes the
// same share.
TEST(Shard, SharesCoverThePlanOnceEvenlyWhateverTheOrder)
{
    // 23 presentations and 2 problems make 25 items. With 40 shares, 15 shares stay empty, and the
    // size check must still accept a difference of one.
    QStringList paths, problems{QStringLiteral("/in/notes"), QStringLiteral("/in/readme")};
    for (int i = 0; i < 23; ++i)
        paths << QStringLiteral("/in/d%1.ppt").arg(i);
    QStringList shuffled = paths;
    // A fixed seed keeps the shuffled order the same on every run.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));

    for (int shards : {1, 2, 3, 7, 25, 40}) {
        QStringList covered;
        QList<qsizetype> sizes;
        for (int shard = 0; shard < shards; ++shard) {
            frontend::BatchPlan share = planOf(paths, problems);
            app::keepShard(share, shard, shards);
            frontend::BatchPlan other = planOf(shuffled, problems);
            app::keepShard(other, shard, shards);
            // Sorting before the comparison checks which items a share holds, not their order.
            QStringList mine = pathsOf(share), theirs = pathsOf(other);
            mine.sort();
            theirs.sort();
            EXPECT_EQ(mine, theirs) << shard << "/" << shards;
            // The plan's order and folder names are kept.
            for (const auto &presentation : share.presentations)
                EXPECT_EQ(presentation.folderName, QFileInfo(presentation.path).completeBaseName());
            covered << mine;
            sizes << mine.size();
        }
        // Sorted, the union equals the input only if each item landed in exactly one share; a
        // duplicate or a loss would show.
        QStringList all = paths + problems;
        all.sort();
        covered.sort();
        EXPECT_EQ(covered, all) << shards << " shares";
        EXPECT_LE(*std::max_element(sizes.begin(), sizes.end())
                      - *std::min_element(sizes.begin(), sizes.end()),
                  1)
            << shards << " shares";
    }
}

// A deck named twice is planned twice, as the command line plans it, and
// both fall in the same share.
TEST(Shard, APresentationNamedTwiceStaysInOneShare)
{
    frontend::BatchPlan plan = planOf({"/in/a.ppt", "/in/b.ppt", "/in/a.ppt", "/in/c.ppt"}, {});
    // Share 0 of 2 keeps both /in/a.ppt entries and /in/c.ppt, so /in/b.ppt falls in share 1.
    app::keepShard(plan, 0, 2);
    EXPECT_EQ(pathsOf(plan), (QStringList{"/in/a.ppt", "/in/a.ppt", "/in/c.ppt"}));
}

TEST(ResultsFile, ALineHoldsEveryFieldAndNamesSurviveAsTheyAre)
{
    // The name holds a tab, a line break and quotes, all of which the JSON line must escape to
    // stay a single line.
    const QString input = QStringLiteral("/in/a\tb\n\"c\".ppt");
    // Fields in order: input, output, status, reason, slides, bytes, seconds, target, as the
    // checks below read them back.
    const QByteArray line = app::ResultsFile::line(
        {input, QStringLiteral("/in/a"), QStringLiteral("ok"), {}, 5, 1234, 0.25, "txt"});

    ASSERT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(line.count('\n'), 1);
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    EXPECT_EQ(object.value("input").toString(), input);
    EXPECT_EQ(object.value("output").toString(), QStringLiteral("/in/a"));
    EXPECT_EQ(object.value("status").toString(), QStringLiteral("ok"));
    EXPECT_EQ(object.value("reason").toString(), QString());
    EXPECT_EQ(object.value("slides").toInt(), 5);
    EXPECT_EQ(object.value("bytes").toInteger(), 1234);
    EXPECT_EQ(object.value("seconds").toDouble(), 0.25);
    EXPECT_EQ(object.value("target").toString(), QStringLiteral("txt"));

    // JSON holds text: bytes that are not UTF-8 are given escaped, as the
    // result lines give them.
    const QByteArray undecodable =
        app::ResultsFile::line({QStringLiteral("/in/caf") + QChar(0xDCE9) + ".ppt",
                                {},
                                "failed",
                                "bad name",
                                0,
                                0,
                                0,
                                "txt"});
    // The undecodable character comes out as a backslash escape of its byte, not as a replacement
    // character.
    EXPECT_EQ(QJsonDocument::fromJson(undecodable).object().value("input").toString(),
              QStringLiteral("/in/caf\\351.ppt"));
}

// A command-line case: the arguments after "convert" and the prefix of the expected usage error.
struct OptionCase {
    const char *name;
    QStringList arguments;
    const char *error; // empty when the arguments are fine
};

class ClusterOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(ClusterOptions, AreCheckedAsTheyAreParsed)
{
    const app::ParsedCommandLine parsed =
        app::parseCommandLine(QStringList{"convert"} + GetParam().arguments);
    // An empty error means the arguments must parse as a conversion. Otherwise parsing must fail
    // with a message that starts with the given prefix.
    if (*GetParam().error == '\0') {
        EXPECT_EQ(parsed.action, app::ParsedCommandLine::Action::Convert)
            << parsed.error.toStdString();
    } else {
        EXPECT_EQ(parsed.action, app::ParsedCommandLine::Action::UsageError);
        EXPECT_TRUE(parsed.error.startsWith(QLatin1String(GetParam().error)))
            << parsed.error.toStdString();
    }
}

// The shard cases fix the form "i/n" with 0 ≤ i < n, so "3/3", "0/0", "-1/2" and a bare "1" are
// refused. --null is accepted only together with --files-from, and --files-from=- is accepted.
// --files-from and --results refuse an empty value, and --max-memory takes a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClusterOptions,
    testing::Values(OptionCase{"listAlone", {"--files-from", "list"}, ""},
                    OptionCase{"listFromStandardInput", {"--files-from=-", "--null"}, ""},
                    OptionCase{"nullWithoutList", {"a.ppt", "--null"}, "--null goes with"},
                    OptionCase{"emptyList", {"--files-from="}, "--files-from needs"},
                    OptionCase{"firstShard", {"a.ppt", "--shard", "0/3"}, ""},
                    OptionCase{"lastShard", {"a.ppt", "--shard=2/3"}, ""},
                    OptionCase{"shardPastTheEnd", {"a.ppt", "--shard", "3/3"}, "--shard needs"},
                    OptionCase{"shardFromOne", {"a.ppt", "--shard", "1"}, "--shard needs"},
                    OptionCase{"noShares", {"a.ppt", "--shard", "0/0"}, "--shard needs"},
                    OptionCase{"negativeShard", {"a.ppt", "--shard", "-1/2"}, "--shard needs"},
                    OptionCase{"emptyResults", {"a.ppt", "--results="}, "--results needs"},
                    OptionCase{"memory", {"a.ppt", "--max-memory", "512"}, ""},
                    OptionCase{"memoryWord", {"a.ppt", "--max-memory", "lots"}, "--max-memory"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClusterOptions, ReachTheRunAndStayOutOfTheWorkers)
{
    const app::ParsedCommandLine parsed = app::parseCommandLine(
        {"convert", "--files-from", "list", "--null", "--shard", "2/5", "--results", "r.jsonl",
         "--skip-done", "--max-memory", "300", "-t", "txt"});
    ASSERT_EQ(parsed.action, app::ParsedCommandLine::Action::Convert) << parsed.error.toStdString();
    const app::ConvertOptions &options = parsed.convert;
    EXPECT_EQ(options.filesFrom, QStringLiteral("list"));
    EXPECT_TRUE(options.nullSeparated);
    // "--shard 2/5" is split into shard 2 and shards 5.
    EXPECT_EQ(options.shard, 2);
    EXPECT_EQ(options.shards, 5);
    EXPECT_EQ(options.resultsFile, QStringLiteral("r.jsonl"));
    EXPECT_TRUE(options.skipDone);
    EXPECT_EQ(options.maxMemoryMb, 300);
    // The shard, results and memory options stay with the run itself: no argument passed on to the
    // workers may mention them.
    for (const QString &argument : app::workerArguments(options))
        EXPECT_FALSE(argument.contains(QLatin1String("shard"))
                     || argument.contains(QLatin1String("results"))
                     || argument.contains(QLatin1String("memory")))
            << argument.toStdString();
}

} // namespace
