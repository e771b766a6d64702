#include "CalvenneRun.h"
#include "QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList sortedLines(const QString &text)
{
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

void copySampleDecks(const QString &folder, int copies)
{
    for (int i = 1; i <= copies; ++i) {
        QFile::copy(sampleDeck("sample.ppt"), folder + QStringLiteral("/s%1.ppt").arg(i));
        QFile::copy(sampleDeck("sample.pptx"), folder + QStringLiteral("/x%1.pptx").arg(i));
    }
}

struct ParallelCase {
    const char *target;
    int copies; // of each sample deck
    int runs;   // for each number of jobs
};

class ParallelConversion : public testing::TestWithParam<ParallelCase> {};

// A folder of copies of each sample deck, converted with 2, 4 and 8 jobs,
// many times over: no run crashes, and each gives exactly what one job
// gives, on standard output and on disk. (A race in a library's set-up once
// crashed about a third of the runs with four jobs; pictures are written on
// threads of their own.)
TEST_P(ParallelConversion, ManyRunsWithSeveralJobsGiveWhatOneJobGives)
{
    const ParallelCase &param = GetParam();
    const QString target = QStringLiteral("--to=") + QLatin1String(param.target);
    QTemporaryDir reference;
    copySampleDecks(reference.path(), param.copies);
    const CalvenneRun single = runCalvenne({QStringLiteral("convert"), reference.path(), target,
                                            QStringLiteral("-q"), QStringLiteral("--jobs=1")});
    ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
    const QMap<QString, QByteArray> expected = filesBelow(reference.path());
    ASSERT_GE(expected.size(), 4 * param.copies); // each deck and at least one output

    for (int jobs : {2, 4, 8}) {
        for (int run = 0; run < param.runs; ++run) {
            QTemporaryDir folder;
            copySampleDecks(folder.path(), param.copies);
            const CalvenneRun parallel =
                runCalvenne({QStringLiteral("convert"), folder.path(), target, QStringLiteral("-q"),
                             QStringLiteral("-j"), QString::number(jobs)});
            ASSERT_EQ(parallel.exitCode, 0)
                << "jobs " << jobs << ", run " << run << ": " << parallel.err.toStdString();
            EXPECT_EQ(sortedLines(QString(parallel.out).replace(folder.path(), reference.path())),
                      sortedLines(single.out));
            EXPECT_EQ(filesBelow(folder.path()), expected) << "jobs " << jobs;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ParallelConversion,
                         testing::Values(ParallelCase{"txt", 8, 10}, ParallelCase{"jpg", 4, 4}),
                         [](const auto &info) { return std::string(info.param.target); });

// A log that is not a terminal gets the same status lines whatever the
// number of jobs: each job's repeated lines are filtered on their own.
TEST(ParallelRun, ALogGetsTheSameStatusLinesWithSeveralJobs)
{
    QTemporaryDir folder;
    for (int i = 1; i <= 4; ++i)
        QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("s%1.ppt").arg(i)));
    const QStringList arguments{QStringLiteral("convert"), folder.path(), QStringLiteral("-t"),
                                QStringLiteral("txt")};

    const CalvenneRun single = runCalvenne(arguments);
    const CalvenneRun parallel =
        runCalvenne(arguments + QStringList{QStringLiteral("-j"), QStringLiteral("4")});

    ASSERT_EQ(single.exitCode, 0);
    ASSERT_EQ(parallel.exitCode, 0);
    EXPECT_EQ(sortedLines(parallel.err), sortedLines(single.err));
    // Two status lines per presentation and the run's summary.
    EXPECT_EQ(sortedLines(single.err).size(), 4 * 2 + 1) << single.err.toStdString();
}

} // namespace
