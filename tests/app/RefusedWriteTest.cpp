#include "CalvenneRun.h"
#include "QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

namespace {

// Every target's file for the sample deck is larger than this (the smallest,
// "stxt", is about 1.5 KB), so under the limit none of them fits.
constexpr rlim_t kFileSizeLimit = 1024;

// Files the child writes may not grow past kFileSizeLimit, as on a full disk:
// a write beyond fails with EFBIG instead of killing the process.
void limitFileSize()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = kFileSizeLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);
}

struct TargetCase {
    const char *keyword;
    const char *fileName;
};

class RefusedWrite : public testing::TestWithParam<TargetCase> {};

TEST_P(RefusedWrite, FailsThePresentationWithTheReasonAndKeepsTheEarlierFile)
{
    QTemporaryDir folder;
    const QString deck = folder.filePath(QStringLiteral("sample.ppt"));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(CALVENNE_SOURCE_DIR "/assets/sample-deck/sample.ppt"), deck));
    const QStringList arguments{QStringLiteral("convert"), deck, QStringLiteral("--to"),
                                QString::fromLatin1(GetParam().keyword), QStringLiteral("-q")};
    const QString output =
        folder.filePath(QStringLiteral("sample/")) + QString::fromUtf8(GetParam().fileName);

    ASSERT_EQ(runCalvenne(arguments).exitCode, 0);
    const QByteArray earlier = readFileOrMissing(output);
    ASSERT_GT(earlier.size(), qsizetype(kFileSizeLimit));

    const CalvenneRun refused = runCalvenne(arguments, {}, limitFileSize);

    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.startsWith(QStringLiteral("failed\t") + deck + QLatin1Char('\t')))
        << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << refused.out.toStdString();
    EXPECT_EQ(readFileOrMissing(output), earlier);
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, RefusedWrite,
    testing::Values(TargetCase{"txt", "sample.txt"}, TargetCase{"stxt", "sample.txt"},
                    TargetCase{"rtf", "sample.rtf"}, TargetCase{"htm", "sample.htm"},
                    TargetCase{"html", "sample.html"}, TargetCase{"csshtml", "sample.html"},
                    TargetCase{"mht", "sample.mht"}, TargetCase{"mhtml", "sample.mhtml"},
                    TargetCase{"xml", "sample.xml"}, TargetCase{"doc", "sample.doc"},
                    TargetCase{"jpg", "第00001页.jpg"}),
    [](const auto &info) { return std::string(info.param.keyword); });

} // namespace
