// The picture worker as a process: what it leaves behind on the machine.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Qt on the offscreen platform wants a runtime folder. Without one of its
// own, the worker would look the user up and leave /tmp/runtime-<user>
// (under TMPDIR) behind, shared by every run; its own goes when it ends.
TEST(PictureWorkerTest, LeavesNothingInTheTemporaryFolder)
{
    QTemporaryDir temporary, output;
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    run.setProcessEnvironment(environment);
    const QString deck = QStringLiteral(CALVENNE_FIXTURES_DIR "/picture-first.ppt");
    run.start(QStringLiteral(CALVENNE_BINARY),
              {QStringLiteral("convert"), deck, QStringLiteral("-o"), output.path(),
               QStringLiteral("-q")});
    ASSERT_TRUE(run.waitForFinished(120'000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QDir left(temporary.path());
    EXPECT_EQ(left.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

// A memory limit too tight for a drawing thread's stack leaves the slides to
// the worker's own thread, or fails the deck as out of memory, at once: the
// deck never waits for a thread that will not come until its time is up.
TEST(PictureWorkerTest, ADeckWithNoRoomForADrawingThreadEndsBeforeItsTimeout)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory is larger than any limit";
#endif
    QTemporaryDir output;
    QProcess run;
    const QString deck = QStringLiteral(CALVENNE_FIXTURES_DIR "/picture-first.ppt");
    run.start(QStringLiteral(CALVENNE_BINARY),
              {QStringLiteral("convert"), deck, QStringLiteral("-o"), output.path(),
               QStringLiteral("-q"), QStringLiteral("--max-memory"), QStringLiteral("40"),
               QStringLiteral("--timeout"), QStringLiteral("100")});
    ASSERT_TRUE(run.waitForFinished(200'000));
    const QString outcome = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_TRUE(outcome.startsWith(QLatin1String("ok\t"))
                || outcome.contains(QLatin1String("out of memory")))
        << outcome.toStdString();
}

} // namespace
