#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QString output;
    QString errors;
};

// Runs a copy of `calvenne` with no arguments from `folder`.
Outcome runAlone(const QTemporaryDir &folder) {
    const QString program = folder.filePath("calvenne");
    QFile::copy(CALVENNE_BINARY, program);
    QProcess process;
    process.start(program, {});
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(Launch, NoArgumentsBecomesTheWindowProgramBesideIt) {
    QTemporaryDir folder;
    // A stand-in for the window that says how it was started.
    QFile window(folder.filePath("calvenne-window"));
    ASSERT_TRUE(window.open(QIODevice::WriteOnly));
    window.write("#!/bin/sh\necho \"window $0 $#\"\nexit 7\n");
    window.close();
    window.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const Outcome outcome = runAlone(folder);
    EXPECT_EQ(outcome.exitCode, 7);
    EXPECT_EQ(outcome.output, "window " + folder.filePath("calvenne-window") + " 0\n");
}

TEST(Launch, WithoutTheWindowProgramSaysSoAndFails) {
    QTemporaryDir folder;
    const Outcome outcome = runAlone(folder);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("cannot start the window")) << outcome.errors.toStdString();
    EXPECT_TRUE(outcome.output.isEmpty());
}

} // namespace
