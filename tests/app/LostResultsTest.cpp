#include "CalvenneRun.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Standard output as a pipe nobody reads any more, as under `| head -1`
// once head has gone.
void stdoutToAClosedPipe()
{
    int ends[2];
    if (::pipe(ends) == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
    }
}

// Standard output on a full disk.
void stdoutToAFullDevice()
{
    const int full = ::open("/dev/full", O_WRONLY);
    if (full >= 0)
        ::dup2(full, STDOUT_FILENO);
}

struct LostCase {
    const char *name;
    void (*redirect)();
    int error;
};

class LostResults : public testing::TestWithParam<LostCase> {};

// A result that cannot be written is a failure: the run says so and stops
// at once. The first result is the one lost: the other conversion under way
// is ended, its unfinished output dropped, and the third never starts.
TEST_P(LostResults, StopTheRunAndFailIt)
{
    QTemporaryDir folder;
    for (const char *name : {"a.ppt", "b.ppt", "c.ppt"})
        ASSERT_TRUE(QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QLatin1String(name))));

    const CalvenneRun run =
        runCalvenne({QStringLiteral("convert"), folder.path(), QStringLiteral("-t"),
                     QStringLiteral("txt"), QStringLiteral("-j"), QStringLiteral("2")},
                    {}, GetParam().redirect);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("calvenne: the results cannot be written to standard output (%1): "
                       "the run is stopped\n")
            .arg(QString::fromLocal8Bit(std::strerror(GetParam().error)))))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("presentation(s) found")));
    const QStringList folders =
        QDir(folder.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(folders.size(), 1) << folders.join(u' ').toStdString();
    EXPECT_TRUE(folders == QStringList{QStringLiteral("a")}
                || folders == QStringList{QStringLiteral("b")})
        << folders.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Outputs, LostResults,
                         testing::Values(LostCase{"closedPipe", stdoutToAClosedPipe, EPIPE},
                                         LostCase{"fullDisk", stdoutToAFullDevice, ENOSPC}),
                         [](const auto &info) { return std::string(info.param.name); });

// The help asked for is output too.
TEST(LostResults, HelpThatCannotBeWrittenFails)
{
    const CalvenneRun run = runCalvenne({QStringLiteral("--help")}, {}, stdoutToAFullDevice);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << run.err.toStdString();
}

} // namespace
