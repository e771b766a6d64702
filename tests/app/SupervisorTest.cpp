#include "Supervisor.h"
#include "CommandLineOptions.h"
#include "ConvertWorker.h"
#include "MisbehavingEngines.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace calvenne;

namespace {

struct Outcome {
    QString name;
    bool converted;
    QString detail;
};

class RecordedEvents final : public frontend::SupervisorEvents {
public:
    void status(int, const QString &, int) override {}
    void converted(const frontend::PlannedPresentation &presentation,
                   const QString &folder) override
    {
        outcomes.push_back({QFileInfo(presentation.path).fileName(), true, folder});
    }
    void failed(const frontend::PlannedPresentation &presentation, const QString &reason) override
    {
        outcomes.push_back({QFileInfo(presentation.path).fileName(), false, reason});
    }
    std::vector<Outcome> outcomes;
};

// A folder of copies of the sample deck, one per name.
QList<frontend::PlannedPresentation> decks(const QTemporaryDir &folder, const QStringList &names)
{
    QList<frontend::PlannedPresentation> planned;
    for (const QString &name : names) {
        const QString path = folder.filePath(name + QStringLiteral(".ppt"));
        QFile::copy(QStringLiteral(CALVENNE_SOURCE_DIR "/assets/sample-deck/sample.ppt"), path);
        planned << frontend::PlannedPresentation{path, folder.path(), name};
    }
    return planned;
}

app::ConvertOptions textOptions()
{
    app::ConvertOptions options;
    options.target = QStringLiteral("txt");
    options.quiet = true;
    return options;
}

frontend::WorkerCommand misbehavingWorker()
{
    return {QStringLiteral(MISBEHAVING_WORKER), app::workerArguments(textOptions())};
}

// The same worker, forked from this process: there is no program to start,
// so a deck converts only if the fork was taken.
frontend::WorkerCommand forkedMisbehavingWorker()
{
    frontend::WorkerCommand command{QStringLiteral("/nonexistent/misbehaving_worker"), {}};
    command.forkedWorker = [](std::FILE *jobs, std::FILE *messages) {
        MisbehavingEngines engines;
        return app::runConvertWorker(textOptions(), engines, jobs, messages);
    };
    return command;
}

// Every behaviour of the supervisor holds for workers started as programs
// and for workers forked from the supervisor.
class Supervisor : public testing::TestWithParam<bool> {
protected:
    frontend::WorkerCommand worker() const
    {
        return GetParam() ? forkedMisbehavingWorker() : misbehavingWorker();
    }
};

INSTANTIATE_TEST_SUITE_P(Workers, Supervisor, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) {
                             return info.param ? "Forked" : "Started";
                         });

// A deck that hangs and one that crashes cost only themselves: each gets its
// own failure with what happened, and the decks after them convert.
TEST_P(Supervisor, AHangAndACrashFailOnlyTheirOwnPresentation)
{
    QTemporaryDir folder;
    const auto planned =
        decks(folder, {QStringLiteral("a"), QStringLiteral("hang"), QStringLiteral("b"),
                       QStringLiteral("crash"), QStringLiteral("nomemory"), QStringLiteral("c")});
    RecordedEvents events;

    // Long enough for a sanitizer's report of the crash on a busy machine.
    frontend::superviseConversions(planned, worker(), 1, 5, events);

    ASSERT_EQ(events.outcomes.size(), 6u);
    const std::vector<std::pair<const char *, bool>> expected = {
        {"a.ppt", true},      {"hang.ppt", false},     {"b.ppt", true},
        {"crash.ppt", false}, {"nomemory.ppt", false}, {"c.ppt", true}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events.outcomes[i].name, QLatin1String(expected[i].first));
        EXPECT_EQ(events.outcomes[i].converted, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(events.outcomes[1].detail, QStringLiteral("gave up after 5 s (--timeout)"));
    EXPECT_TRUE(events.outcomes[3].detail.startsWith(QStringLiteral("the conversion crashed")))
        << events.outcomes[3].detail.toStdString();
    EXPECT_EQ(events.outcomes[4].detail, QStringLiteral("out of memory"));
    EXPECT_EQ(events.outcomes[5].detail, folder.filePath(QStringLiteral("c")));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("c/c.txt"))));
}

// With several workers a crash still takes only its own deck.
TEST_P(Supervisor, ACrashAmongParallelWorkersLosesNothingElse)
{
    QTemporaryDir folder;
    QStringList names;
    for (int i = 0; i < 8; ++i)
        names << (i == 3 ? QStringLiteral("crash") : QStringLiteral("d%1").arg(i));
    RecordedEvents events;

    frontend::superviseConversions(decks(folder, names), worker(), 4, 0, events);

    ASSERT_EQ(events.outcomes.size(), 8u);
    for (const Outcome &outcome : events.outcomes)
        EXPECT_EQ(outcome.converted, outcome.name != QLatin1String("crash.ppt"))
            << outcome.name.toStdString();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A worker that hangs or crashes after writing its output, before saying it
// is done: the output folder stays as it was before, an earlier output
// intact, and a first run leaves none.
TEST_P(Supervisor, AWorkerThatDiesAfterWritingLeavesTheOutputFolderAsItWas)
{
    QTemporaryDir folder;
    const auto planned = decks(folder, {QStringLiteral("closecrash"), QStringLiteral("closehang")});
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("closecrash")));
    QFile earlier(folder.filePath(QStringLiteral("closecrash/closecrash.txt")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier output");
    earlier.close();
    RecordedEvents events;

    frontend::superviseConversions(planned, worker(), 2, 2, events);

    ASSERT_EQ(events.outcomes.size(), 2u);
    EXPECT_FALSE(events.outcomes[0].converted);
    EXPECT_FALSE(events.outcomes[1].converted);
    EXPECT_EQ(entriesOf(folder.path()),
              (QStringList{QStringLiteral("closecrash"), QStringLiteral("closecrash.ppt"),
                           QStringLiteral("closehang.ppt")}));
    EXPECT_EQ(entriesOf(folder.filePath(QStringLiteral("closecrash"))),
              QStringList{QStringLiteral("closecrash.txt")});
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "earlier output");
}

// An output folder that cannot be written through fails its own
// presentation before any work, and the others go on.
TEST_P(Supervisor, AnOutputFolderThatIsALinkFailsOnlyItsPresentation)
{
    QTemporaryDir folder;
    const auto planned = decks(folder, {QStringLiteral("a"), QStringLiteral("b")});
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("elsewhere")),
                            folder.filePath(QStringLiteral("a"))));
    RecordedEvents events;

    frontend::superviseConversions(planned, worker(), 1, 0, events);

    ASSERT_EQ(events.outcomes.size(), 2u);
    EXPECT_FALSE(events.outcomes[0].converted);
    EXPECT_TRUE(events.outcomes[0].detail.contains(QStringLiteral("symbolic link")))
        << events.outcomes[0].detail.toStdString();
    EXPECT_TRUE(events.outcomes[1].converted);
    EXPECT_EQ(entriesOf(folder.filePath(QStringLiteral("elsewhere"))), QStringList());
}

// Under a limit on its workers' memory, a deck that needs more fails alone
// with "out of memory", and its worker goes on with the next one.
TEST_P(Supervisor, ADeckOverTheMemoryLimitFailsAlone)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory is larger than any limit";
#endif
    QTemporaryDir folder;
    const auto planned =
        decks(folder, {QStringLiteral("a"), QStringLiteral("hungry"), QStringLiteral("b")});
    frontend::WorkerCommand limited = worker();
    limited.memoryLimit = qint64(512) << 20;
    RecordedEvents events;

    frontend::superviseConversions(planned, limited, 1, 0, events);

    ASSERT_EQ(events.outcomes.size(), 3u);
    EXPECT_TRUE(events.outcomes[0].converted);
    EXPECT_FALSE(events.outcomes[1].converted);
    EXPECT_EQ(events.outcomes[1].detail, QStringLiteral("out of memory"));
    EXPECT_TRUE(events.outcomes[2].converted);

    // The same deck without a limit: the memory is there.
    RecordedEvents unlimited;
    frontend::superviseConversions(planned, worker(), 1, 0, unlimited);
    ASSERT_EQ(unlimited.outcomes.size(), 3u);
    EXPECT_TRUE(unlimited.outcomes[1].converted) << unlimited.outcomes[1].detail.toStdString();
}

TEST(SupervisorStart, AWorkerThatCannotStartFailsEveryPresentation)
{
    QTemporaryDir folder;
    RecordedEvents events;

    frontend::superviseConversions(
        decks(folder, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}),
        {folder.filePath(QStringLiteral("no-such-program")), {}}, 2, 0, events);

    ASSERT_EQ(events.outcomes.size(), 3u);
    for (const Outcome &outcome : events.outcomes) {
        EXPECT_FALSE(outcome.converted);
        EXPECT_TRUE(outcome.detail.startsWith(QStringLiteral("the converter could not be started")))
            << outcome.detail.toStdString();
    }
}

// A fork copies only the thread that forks: while another thread runs (and
// may hold a lock the worker would need), the worker's program is started.
TEST(SupervisorStart, WhileAThreadRunsTheWorkerIsStartedNotForked)
{
    QTemporaryDir folder;
    frontend::WorkerCommand command = misbehavingWorker();
    command.forkedWorker = [](std::FILE *, std::FILE *) { return 3; };
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool done = false;
    std::thread other([&] {
        std::unique_lock lock(mutex);
        started = true;
        changed.notify_all();
        changed.wait(lock, [&] { return done; });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    RecordedEvents events;

    frontend::superviseConversions(decks(folder, {QStringLiteral("a")}), command, 1, 0, events);

    {
        std::lock_guard lock(mutex);
        done = true;
    }
    changed.notify_all();
    other.join();
    ASSERT_EQ(events.outcomes.size(), 1u);
    EXPECT_TRUE(events.outcomes[0].converted) << events.outcomes[0].detail.toStdString();
}

} // namespace
