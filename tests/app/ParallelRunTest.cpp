#include "CalvenneRun.h"
#include "QtPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

// Every file below `folder`, relative path -> bytes.
QMap<QString, QByteArray> filesBelow(const QString &folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFileOrMissing(path));
    }
    return files;
}

QStringList sortedLines(const QString &text) {
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

// A folder of eight copies of each sample deck, converted with 2, 4 and 8
// jobs, many times over: no run crashes, and each gives exactly what one job
// gives, on standard output and on disk. (A race in a library's set-up once
// crashed about a third of the runs with four jobs.)
TEST(ParallelRun, ManyRunsWithSeveralJobsGiveWhatOneJobGives) {
    QTemporaryDir reference;
    for (int i = 1; i <= 8; ++i) {
        QFile::copy(sampleDeck("sample.ppt"), reference.filePath(QStringLiteral("s%1.ppt").arg(i)));
        QFile::copy(sampleDeck("sample.pptx"), reference.filePath(QStringLiteral("x%1.pptx").arg(i)));
    }
    const QStringList arguments{QStringLiteral("convert"), reference.path(), QStringLiteral("--to=txt"),
                                QStringLiteral("-q")};
    const CalvenneRun single = runCalvenne(arguments + QStringList{QStringLiteral("--jobs=1")});
    ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
    const QMap<QString, QByteArray> expected = filesBelow(reference.path());
    ASSERT_EQ(expected.size(), 32);

    for (int jobs : {2, 4, 8}) {
        for (int run = 0; run < 10; ++run) {
            QTemporaryDir folder;
            for (int i = 1; i <= 8; ++i) {
                QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("s%1.ppt").arg(i)));
                QFile::copy(sampleDeck("sample.pptx"), folder.filePath(QStringLiteral("x%1.pptx").arg(i)));
            }
            const CalvenneRun parallel =
                runCalvenne({QStringLiteral("convert"), folder.path(), QStringLiteral("--to=txt"),
                          QStringLiteral("-q"), QStringLiteral("-j"), QString::number(jobs)});
            ASSERT_EQ(parallel.exitCode, 0) << "jobs " << jobs << ", run " << run << ": "
                                            << parallel.err.toStdString();
            EXPECT_EQ(sortedLines(QString(parallel.out).replace(folder.path(), reference.path())),
                      sortedLines(single.out));
            EXPECT_EQ(filesBelow(folder.path()), expected) << "jobs " << jobs;
        }
    }
}

// A log that is not a terminal gets the same status lines whatever the
// number of jobs: each job's repeated lines are filtered on their own.
TEST(ParallelRun, ALogGetsTheSameStatusLinesWithSeveralJobs) {
    QTemporaryDir folder;
    for (int i = 1; i <= 4; ++i)
        QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("s%1.ppt").arg(i)));
    const QStringList arguments{QStringLiteral("convert"), folder.path(), QStringLiteral("-t"),
                                QStringLiteral("txt")};

    const CalvenneRun single = runCalvenne(arguments);
    const CalvenneRun parallel = runCalvenne(arguments + QStringList{QStringLiteral("-j"), QStringLiteral("4")});

    ASSERT_EQ(single.exitCode, 0);
    ASSERT_EQ(parallel.exitCode, 0);
    EXPECT_EQ(sortedLines(parallel.err), sortedLines(single.err));
    // Two status lines per presentation and the run's summary.
    EXPECT_EQ(sortedLines(single.err).size(), 4 * 2 + 1) << single.err.toStdString();
}

} // namespace
