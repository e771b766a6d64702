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

} // namespace
