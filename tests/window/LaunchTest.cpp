#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QString output;
    QString errors;
};

// Runs a copy of `calvenne` from `folder`.
Outcome runAlone(const QTemporaryDir &folder, const QStringList &arguments = {})
{
    const QString program = folder.filePath("calvenne");
    QFile::copy(CALVENNE_BINARY, program);
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(Launch, NoArgumentsBecomesTheWindowProgramBesideIt)
{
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

// `calvenne FILE...`, as a file manager's "Open with" starts it, opens the
// window with the files; a word that names no file is still a usage error.
TEST(Launch, FilesWithoutACommandOpenTheWindowWithThem)
{
    QTemporaryDir folder;
    QFile window(folder.filePath("calvenne-window"));
    ASSERT_TRUE(window.open(QIODevice::WriteOnly));
    window.write("#!/bin/sh\necho \"window $#: $1\"\n");
    window.close();
    window.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString deck = folder.filePath("talk.ppt");
    QFile(deck).open(QIODevice::WriteOnly);

    EXPECT_EQ(runAlone(folder, {deck}).output, "window 1: " + deck + "\n");
    const Outcome word = runAlone(folder, {"talk"});
    EXPECT_EQ(word.exitCode, 2);
    EXPECT_TRUE(word.errors.contains("unknown command: talk")) << word.errors.toStdString();
}

TEST(Launch, WithoutTheWindowProgramSaysSoAndFails)
{
    QTemporaryDir folder;
    const Outcome outcome = runAlone(folder);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("cannot start the window")) << outcome.errors.toStdString();
    EXPECT_TRUE(outcome.output.isEmpty());
}

struct NoDisplayCase {
    const char *name;
    // Besides an empty environment; "@" stands for an empty folder.
    QList<std::pair<QString, QString>> variables;
    QString why;
};

class NoDisplay : public testing::TestWithParam<NoDisplayCase> {};

// Without a display the window says so and what works without one, rather
// than Qt's abort with its advice to reinstall.
TEST_P(NoDisplay, SaysSoAndPointsToTheCommandLine)
{
    QTemporaryDir empty;
    QProcessEnvironment environment;
    for (const auto &[name, value] : GetParam().variables)
        environment.insert(name, value == QLatin1String("@") ? empty.path() : value);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CALVENNE_WINDOW_BINARY), {});
    ASSERT_TRUE(process.waitForFinished(30000));

    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2) << errors.toStdString();
    EXPECT_TRUE(
        errors.contains(QStringLiteral("calvenne: the window cannot open: ") + GetParam().why))
        << errors.toStdString();
    EXPECT_TRUE(
        errors.contains(QStringLiteral("`calvenne convert INPUT...` converts without a display")));
    EXPECT_FALSE(errors.contains(QStringLiteral("Reinstalling")));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplay,
    testing::Values(
        NoDisplayCase{"emptyEnvironment", {}, QStringLiteral("no display was found")},
        // No X server answers on display 987, no Wayland socket is in the empty runtime folder.
        NoDisplayCase{"unreachableDisplays",
                      {{QStringLiteral("DISPLAY"), QStringLiteral(":987")},
                       {QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-987")},
                       {QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("@")}},
                      QStringLiteral("the display could not be reached")}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
