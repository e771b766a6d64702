#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The container library's set-up can only race once per process, so the race
// is run in many fresh processes. Before the set-up was made thread-safe,
// about one run in three of eight threads crashed.
TEST(OurPresentationApp, FirstOpensFromManyThreadsAtOnceDoNotCrash)
{
    const QString deck = QStringLiteral(CALVENNE_SOURCE_DIR "/assets/sample-deck/sample");
    int failures = 0;
    for (int run = 0; run < 100; ++run) {
        QProcess process;
        process.start(QStringLiteral(FIRST_OPEN_RACE),
                      {deck + QStringLiteral(".ppt"), deck + QStringLiteral(".pptx")});
        process.waitForFinished(30000);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            ++failures;
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
