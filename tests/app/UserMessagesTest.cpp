#include "CalvenneRun.h"
#include "CommandLineOptions.h"
#include "FileNameBytes.h"
#include "QtPrinters.h"
#include "TerminalText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace calvenne;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

struct UnknownOptionCase {
    const char *name;
    QStringList arguments;
    QString error;
};

class UnknownOption : public testing::TestWithParam<UnknownOptionCase> {};

// The argument is named as it was given, and a name that starts with "-"
// is told how to get through.
TEST_P(UnknownOption, NamesTheArgumentAsGiven)
{
    const app::ParsedCommandLine parsed = app::parseCommandLine(GetParam().arguments);
    EXPECT_EQ(parsed.action, app::ParsedCommandLine::Action::UsageError);
    EXPECT_EQ(parsed.error, GetParam().error);
}

const QString kHint = QStringLiteral(" (to name a file that starts with -, put -- before it)");

INSTANTIATE_TEST_SUITE_P(
    Cases, UnknownOption,
    testing::Values(
        UnknownOptionCase{
            "fileNameLikeAnOption", {"convert", "-dash.ppt"}, "unknown option -dash.ppt" + kHint},
        UnknownOptionCase{"longOption", {"convert", "x.ppt", "--bogus"}, "unknown option --bogus"},
        UnknownOptionCase{
            "longOptionWithValue", {"convert", "x.ppt", "--bogus=3"}, "unknown option --bogus"},
        UnknownOptionCase{"shortOption", {"convert", "x.ppt", "-x"}, "unknown option -x"},
        // -q is known, x is not: the whole argument is named.
        UnknownOptionCase{
            "amongKnownLetters", {"convert", "x.ppt", "-qx"}, "unknown option -qx" + kHint},
        // "-odd" is -o's value, "-t" takes "-rx" as its value: neither is an option.
        UnknownOptionCase{"afterOptionValues",
                          {"convert", "-o", "-odd", "-t", "-rx", "a.ppt", "--nope"},
                          "unknown option --nope"},
        UnknownOptionCase{"valueInTheSameArgument",
                          {"convert", "-o-odd", "--to=-rx", "-z.pptx"},
                          "unknown option -z.pptx" + kHint}),
    [](const auto &info) { return std::string(info.param.name); });

// Qt would write into a folder of another name (U+FFFD for the byte).
TEST(OutputDir, ANameNotValidInTheLocaleIsBadUsage)
{
    const app::ParsedCommandLine parsed =
        app::parseCommandLine({QStringLiteral("convert"), QStringLiteral("a.ppt"),
                               QStringLiteral("-o"), frontend::decodeFileName("out\xe9")});
    EXPECT_EQ(parsed.action, app::ParsedCommandLine::Action::UsageError);
    EXPECT_EQ(app::escapedText(parsed.error),
              QStringLiteral(
                  "--output-dir: the folder name out\\351 is not valid in the locale's encoding"));
}

// -q leaves standard error to failures: no progress, no summary of what a
// folder held.
TEST(Quiet, LeavesOnlyFailuresOnStandardError)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("a.ppt"))));
    writeFile(folder.filePath(QStringLiteral("b.ppt")), "not a presentation");
    writeFile(folder.filePath(QStringLiteral("notes.txt")), "");
    const QStringList arguments{QStringLiteral("convert"), folder.path(), QStringLiteral("-t"),
                                QStringLiteral("txt")};

    const CalvenneRun loud = runCalvenne(arguments);
    const CalvenneRun quiet = runCalvenne(arguments + QStringList{QStringLiteral("-q")});

    EXPECT_TRUE(loud.err.contains(QStringLiteral("left aside 1 file(s)")))
        << loud.err.toStdString();
    EXPECT_TRUE(
        loud.err.contains(QStringLiteral("2 presentation(s) found: 1 converted, 1 failed")));
    EXPECT_EQ(quiet.exitCode, 1);
    const QStringList lines = quiet.err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << quiet.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("calvenne: ")
                                    + folder.filePath(QStringLiteral("b.ppt"))
                                    + QStringLiteral(": ")));
}

struct UnmadeFolderCase {
    const char *name;
    QString outputDir; // relative to the run's folder
    bool recursive;
    QString unmade; // relative to the run's folder
    int error;
};

class UnmadeOutputFolder : public testing::TestWithParam<UnmadeFolderCase> {};

// The output folder, or a sub-folder mirrored in it, that cannot be made
// fails its presentations with the system's reason, in one wording.
TEST_P(UnmadeOutputFolder, FailsWithTheSystemsReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("in/sub"))));
    ASSERT_TRUE(
        QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("in/sub/talk.ppt"))));
    writeFile(folder.filePath(QStringLiteral("file")), "");
    writeFile(folder.filePath(QStringLiteral("out/sub")), "");
    // The recursive run mirrors in/sub as OUTPUT_DIR/sub.
    const QString input = folder.filePath(GetParam().recursive ? QStringLiteral("in")
                                                               : QStringLiteral("in/sub/talk.ppt"));
    QStringList arguments{QStringLiteral("convert"),
                          input,
                          QStringLiteral("-t"),
                          QStringLiteral("txt"),
                          QStringLiteral("-q"),
                          QStringLiteral("-o"),
                          folder.filePath(GetParam().outputDir)};
    if (GetParam().recursive)
        arguments << QStringLiteral("-r");

    const CalvenneRun run = runCalvenne(arguments);

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringLiteral("failed\t%1\tcannot create the folder %2: %3\n")
                           .arg(folder.filePath(QStringLiteral("in/sub/talk.ppt")),
                                folder.filePath(GetParam().unmade), reasonOf(GetParam().error)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnmadeOutputFolder,
    testing::Values(UnmadeFolderCase{"theFolderItself", "file/out", false, "file/out", ENOTDIR},
                    UnmadeFolderCase{"aMirroredSubFolder", "out", true, "out/sub", ENOTDIR}),
    [](const auto &info) { return std::string(info.param.name); });

// A file named on its own needs an extension to take off for its output
// folder's name beside it; with -o it has a folder of its own name.
TEST(NoExtension, NeedsAnOutputFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("talk"))));

    const CalvenneRun beside =
        runCalvenne({QStringLiteral("convert"), folder.filePath(QStringLiteral("talk")),
                     QStringLiteral("-t"), QStringLiteral("txt"), QStringLiteral("-q")});
    const CalvenneRun elsewhere =
        runCalvenne({QStringLiteral("convert"), folder.filePath(QStringLiteral("talk")),
                     QStringLiteral("-t"), QStringLiteral("txt"), QStringLiteral("-q"),
                     QStringLiteral("-o"), folder.filePath(QStringLiteral("out"))});

    EXPECT_EQ(beside.exitCode, 1);
    EXPECT_EQ(beside.out,
              QStringLiteral("failed\t%1\tthe name has no extension, so no output folder can be "
                             "named beside it: give one with -o\n")
                  .arg(folder.filePath(QStringLiteral("talk"))));
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("out/talk/talk.txt"))));
}

// Without the picture converter beside it, a picture run names what is
// missing instead of "execvp: No such file or directory".
TEST(MissingPictureConverter, IsNamedForEveryPresentation)
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("calvenne"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CALVENNE_BINARY), program));
    ASSERT_TRUE(QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("a.ppt"))));
    ASSERT_TRUE(QFile::copy(sampleDeck("sample.pptx"), folder.filePath(QStringLiteral("b.pptx"))));

    QProcess process;
    process.start(program, {QStringLiteral("convert"), folder.filePath(QStringLiteral("a.ppt")),
                            folder.filePath(QStringLiteral("b.pptx")), QStringLiteral("-q")});
    ASSERT_TRUE(process.waitForFinished(60000));

    const QString reason = QStringLiteral("the picture converter %1 is missing: reinstall Calvenne")
                               .arg(folder.filePath(QStringLiteral("calvenne-pictures")));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
              QStringLiteral("failed\t%1\t%3\nfailed\t%2\t%3\n")
                  .arg(folder.filePath(QStringLiteral("a.ppt")),
                       folder.filePath(QStringLiteral("b.pptx")), reason));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("a"))));
}

} // namespace
