/*
 * Runs the built calvenne binary on sample and fixture decks and checks its stdout, stderr, exit
 * status and written files, then calls the command-line parser directly. Each process test copies
 * its decks into a QTemporaryDir, so output folders appear beside them and vanish with the folder.
 * Parameterised suites pair a case struct with a name function, giving each case a readable test
 * name. Expected text files under tests/app/expected are compared byte for byte, after the contact
 * address is swapped for the one the build defines.
 */
#include "CalvenneRun.h"
#include "CommandLineOptions.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace calvenne;

namespace {

class SampleDeckText : public testing::TestWithParam<const char *> {};

// Both sample decks hold the same slides, so both give the same file, byte
// for byte: headings, rules, bodies, the footer block, CR LF, no final break.
TEST_P(SampleDeckText, IsWrittenByteForByte)
{
    QTemporaryDir folder;
    // The deck keeps its sample name, so the output folder is "sample" for both formats and one
    // expected file serves both.
    const QString deck = folder.filePath(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(QFile::copy(sampleDeck(GetParam()), deck));

    const CalvenneRun run = runCalvenne(
        {QStringLiteral("convert"), deck, QStringLiteral("--to"), QStringLiteral("txt")});

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A quiet-less run prints one tab-separated line per deck: status, input path, output folder,
    // then a line break.
    EXPECT_EQ(run.out, QStringLiteral("ok\t") + deck + QLatin1Char('\t')
                           + folder.filePath(QStringLiteral("sample")) + QLatin1Char('\n'));
    QByteArray expected =
        readFileOrMissing(QStringLiteral(CALVENNE_SOURCE_DIR "/tests/app/expected/sample.txt"));
    // The expected file is rewritten with the build's contact address, so the test still matches
    // when that setting changes.
    expected.replace("support@calvenne.example", CALVENNE_CONTACT_EMAIL);
    EXPECT_EQ(readFileOrMissing(folder.filePath(QStringLiteral("sample/sample.txt"))), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SampleDeckText, testing::Values("sample.ppt", "sample.pptx"), [](const auto &info) {
        // Test names may hold only letters, digits and underscores, so "sample.ppt" becomes
        // "sample_ppt".
        return QString::fromLatin1(info.param).replace(u'.', u'_').toStdString();
    });

// One fixture: its base name under CALVENNE_FIXTURES_DIR and its expected .txt, and whether a
// .pptx form exists beside the .ppt.
struct FixtureCase {
    const char *name;
    bool hasOpenXml;
};

class FixtureDeckText : public testing::TestWithParam<FixtureCase> {};

// Decks made to show one thing each (z-order, a picture first, an empty
// slide, line breaks, groups and tables, an incremental save, long headings):
// both formats of a deck give the same file, byte for byte.
TEST_P(FixtureDeckText, IsTheSameFromBothFormats)
{
    QByteArray expected =
        readFileOrMissing(QStringLiteral(CALVENNE_SOURCE_DIR "/tests/app/expected/")
                          + QLatin1String(GetParam().name) + QStringLiteral(".txt"));
    expected.replace("support@calvenne.example", CALVENNE_CONTACT_EMAIL);
    // Every fixture is tried as .ppt; the .pptx form is added only when hasOpenXml is set, so
    // incremental-save runs once.
    QStringList formats{QStringLiteral("ppt")};
    if (GetParam().hasOpenXml)
        formats << QStringLiteral("pptx");
    for (const QString &format : formats) {
        QTemporaryDir folder;
        // The copy is always named "deck", so the output is deck/deck.txt whichever fixture runs.
        const QString deck = folder.filePath(QStringLiteral("deck.") + format);
        ASSERT_TRUE(QFile::copy(QStringLiteral(CALVENNE_FIXTURES_DIR "/")
                                    + QLatin1String(GetParam().name) + QLatin1Char('.') + format,
                                deck));
        const CalvenneRun run =
            runCalvenne({QStringLiteral("convert"), deck, QStringLiteral("--to"),
                         QStringLiteral("txt"), QStringLiteral("-q")});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The format is streamed into the failure message, so a mismatch says whether the .ppt or
        // the .pptx diverged.
        EXPECT_EQ(readFileOrMissing(folder.filePath(QStringLiteral("deck/deck.txt"))), expected)
            << format.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FixtureDeckText,
    testing::Values(FixtureCase{"text-order", true}, FixtureCase{"picture-first", true},
                    FixtureCase{"no-shapes", true}, FixtureCase{"line-breaks", true},
                    FixtureCase{"group-and-table", true}, FixtureCase{"incremental-save", false},
                    FixtureCase{"long-heading", true}),
    [](const auto &info) {
        // Hyphens are not allowed in test names: "text-order" becomes "text_order".
        return QString::fromLatin1(info.param.name).replace(u'-', u'_').toStdString();
    });

TEST(CommandLine, FolderRunReportsEachPresentationAndFailsWhenOneFails)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("a.ppt"))));
    // The upper-case extension checks that the folder scan matches .PPT as a presentation.
    ASSERT_TRUE(QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("c.PPT"))));
    QFile broken(folder.filePath(QStringLiteral("b.ppt")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a presentation");
    broken.close();

    const CalvenneRun run = runCalvenne(
        {QStringLiteral("convert"), folder.path(), QStringLiteral("-t"), QStringLiteral("txt"),
         QStringLiteral("--jobs"), QStringLiteral("2"), QStringLiteral("-q")});

    EXPECT_EQ(run.exitCode, 1);
    // With --jobs 2 the decks finish in any order, so lines are sorted first: "failed\t…" sorts
    // before "ok\t…a.ppt", which sorts before "ok\t…c.PPT".
    QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(
        QStringLiteral("failed\t") + folder.filePath(QStringLiteral("b.ppt")) + QLatin1Char('\t')));
    EXPECT_EQ(lines[1], QStringLiteral("ok\t") + folder.filePath(QStringLiteral("a.ppt"))
                            + QLatin1Char('\t') + folder.filePath(QStringLiteral("a")));
    // The c.PPT line is not compared; its converted file is checked instead.
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("c/c.txt"))));
    // The real reason, not the window's advice to reinstall an office suite.
    EXPECT_TRUE(run.err.contains(folder.filePath(QStringLiteral("b.ppt")) + QStringLiteral(": ")
                                 + QStringLiteral("The file is not a presentation")))
        << run.err.toStdString();
    // Stderr must carry the converter's own reason and none of the window's generic advice.
    EXPECT_FALSE(run.err.contains(QStringLiteral("Microsoft Office")));
}

TEST(CommandLine, BareNameWritesIntoTheCurrentFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("talk.ppt"))));
    // The input is a bare relative name; folder.path() is passed so that it resolves there and the
    // output lands in folder/talk.
    const CalvenneRun run = runCalvenne({QStringLiteral("convert"), QStringLiteral("talk.ppt"),
                                         QStringLiteral("--to"), QStringLiteral("txt")},
                                        folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("talk/talk.txt"))));
}

// Several inputs, one of them relative, into an output folder elsewhere: the
// ok lines give both paths absolute, and the run says what it did.
TEST(CommandLine, SeveralInputsIntoAnOutputFolderGiveAbsolutePaths)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath(QStringLiteral("decks")));
    ASSERT_TRUE(
        QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("decks/talk.ppt"))));
    ASSERT_TRUE(
        QFile::copy(sampleDeck("sample.pptx"), folder.filePath(QStringLiteral("decks/talk.pptx"))));
    QFile notes(folder.filePath(QStringLiteral("decks/notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();

    const CalvenneRun run =
        runCalvenne({QStringLiteral("convert"), QStringLiteral("decks"), QStringLiteral("--to=txt"),
                     QStringLiteral("-o"), QStringLiteral("out")},
                    folder.path());

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Both decks share the stem "talk", so the .pptx output gets the folder talk_pptx and the two
    // do not collide; the .ppt line comes first.
    EXPECT_EQ(run.out, QStringLiteral("ok\t%1\t%2\nok\t%3\t%4\n")
                           .arg(folder.filePath(QStringLiteral("decks/talk.ppt")),
                                folder.filePath(QStringLiteral("out/talk")),
                                folder.filePath(QStringLiteral("decks/talk.pptx")),
                                folder.filePath(QStringLiteral("out/talk_pptx"))));
    // Both formats of the sample give identical text, so the two output files must match each
    // other.
    EXPECT_EQ(readFileOrMissing(folder.filePath(QStringLiteral("out/talk/talk.txt"))),
              readFileOrMissing(folder.filePath(QStringLiteral("out/talk_pptx/talk.txt"))));
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("left aside 1 file(s) that are not .ppt or .pptx: notes.txt")))
        << run.err.toStdString();
    // The summary counts only presentations; notes.txt is reported as left aside, not as a
    // failure.
    EXPECT_TRUE(run.err.contains(QStringLiteral("2 presentation(s) found: 2 converted, 0 failed")));
}

TEST(CommandLine, AMissingInputIsNamedAndNothingIsConverted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(sampleDeck("sample.ppt"), folder.filePath(QStringLiteral("a.ppt"))));
    const CalvenneRun run =
        runCalvenne({QStringLiteral("convert"), folder.filePath(QStringLiteral("a.ppt")),
                     folder.filePath(QStringLiteral("gone"))});
    // The missing path is found before any work starts: status 2, a single error line, and no
    // output folder for the valid a.ppt.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, QStringLiteral("calvenne: %1: no such file or folder\n")
                           .arg(folder.filePath(QStringLiteral("gone"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("a"))));
}

// One command line and the exit status it must give; the name becomes the test name.
struct ExitCase {
    const char *name;
    QStringList arguments;
    int exitCode;
};

class CommandLineExit : public testing::TestWithParam<ExitCase> {};

TEST_P(CommandLineExit, Status)
{
    EXPECT_EQ(runCalvenne(GetParam().arguments).exitCode, GetParam().exitCode);
}

// Usage errors (bad input, unknown option or keyword, out-of-range value) give 2; help and version
// give 0. oneOfSeveralMissing pairs a real folder with a missing deck, so one bad input is enough
// to stop the run.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineExit,
    testing::Values(
        ExitCase{"neitherFolderNorPresentation", {"convert", "/no/such/thing"}, 2},
        ExitCase{"emptyInput", {"convert", ""}, 2},
        ExitCase{"unknownKeyword", {"convert", "x.ppt", "--to", "tiff"}, 2},
        ExitCase{"missingInput", {"convert"}, 2},
        ExitCase{"missingPresentation", {"convert", "/no/such/talk.ppt", "-t", "txt", "-q"}, 2},
        ExitCase{"oneOfSeveralMissing",
                 {"convert", CALVENNE_SOURCE_DIR "/assets", "/no/such/talk.ppt"},
                 2},
        ExitCase{"unknownOption", {"convert", "x.ppt", "--colour"}, 2},
        ExitCase{"jobsOutOfRange", {"convert", "x.ppt", "-j", "0"}, 2},
        ExitCase{"badTimeout", {"convert", "x.ppt", "--timeout", "soon"}, 2},
        ExitCase{"help", {"--help"}, 0}, ExitCase{"version", {"--version"}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandLineOptions, ParsesEveryOption)
{
    const app::ParsedCommandLine parsed = app::parseCommandLine(
        {"convert", "deck.ppt", "--to", "rtf", "--headings", "gradient", "--heading-color",
         "112233", "--gradient", "FF0000", "0000ff", "-j", "3", "--quiet"});
    ASSERT_EQ(parsed.action, app::ParsedCommandLine::Action::Convert) << parsed.error.toStdString();
    EXPECT_EQ(parsed.convert.inputs, QStringList{QStringLiteral("deck.ppt")});
    EXPECT_EQ(parsed.convert.target, QStringLiteral("rtf"));
    EXPECT_EQ(parsed.convert.headings, state::HeadingColouring::Gradient);
    // Web colours RRGGBB become 0x00BBGGRR.
    EXPECT_EQ(parsed.convert.headingColor, 0x332211u);
    EXPECT_EQ(parsed.convert.gradientFrom, 0x0000FFu);
    EXPECT_EQ(parsed.convert.gradientTo, 0xFF0000u);
    EXPECT_EQ(parsed.convert.jobs, 3);
    EXPECT_TRUE(parsed.convert.quiet);
}

// The usual conventions: --option=value, "--" before inputs that look like
// options, several inputs, the gradient's two colours in either form.
TEST(CommandLineOptions, FollowsTheUsualConventions)
{
    const app::ParsedCommandLine parsed =
        app::parseCommandLine({"convert", "--to=txt", "a.ppt", "--gradient=FF0000,0000ff", "-o",
                               "out", "-r", "--timeout", "20", "--", "-b.pptx", "--quiet"});
    ASSERT_EQ(parsed.action, app::ParsedCommandLine::Action::Convert) << parsed.error.toStdString();
    EXPECT_EQ(parsed.convert.inputs, (QStringList{"a.ppt", "-b.pptx", "--quiet"}));
    EXPECT_EQ(parsed.convert.target, QStringLiteral("txt"));
    // The comma form "FF0000,0000ff" must give the same colours as the two-argument form in the
    // test above.
    EXPECT_EQ(parsed.convert.gradientFrom, 0x0000FFu);
    EXPECT_EQ(parsed.convert.gradientTo, 0xFF0000u);
    EXPECT_EQ(parsed.convert.outputDir, QStringLiteral("out"));
    EXPECT_TRUE(parsed.convert.recursive);
    EXPECT_FALSE(parsed.convert.quiet);
    EXPECT_EQ(parsed.convert.timeoutSeconds, 20);
}

// A worker is given exactly the options that shape what it writes.
TEST(CommandLineOptions, WorkerArgumentsCarryTheOptionsThrough)
{
    const app::ParsedCommandLine parsed = app::parseCommandLine(
        {"convert", "deck.ppt", "--to", "rtf", "--headings", "gradient", "--heading-color",
         "112233", "--gradient", "FF0000", "0000ff", "-q"});
    // Round trip: workerArguments builds an argument list and the parser reads it back, so
    // anything it drops or mangles shows up as a mismatch here.
    const app::ParsedCommandLine worker =
        app::parseCommandLine(app::workerArguments(parsed.convert));
    ASSERT_EQ(worker.action, app::ParsedCommandLine::Action::Convert) << worker.error.toStdString();
    // The worker flag is set only by the generated arguments, never by the user's.
    EXPECT_TRUE(worker.convert.worker);
    EXPECT_EQ(worker.convert.target, parsed.convert.target);
    EXPECT_EQ(worker.convert.headings, parsed.convert.headings);
    EXPECT_EQ(worker.convert.headingColor, parsed.convert.headingColor);
    EXPECT_EQ(worker.convert.gradientFrom, parsed.convert.gradientFrom);
    EXPECT_EQ(worker.convert.gradientTo, parsed.convert.gradientTo);
    // -q reaches the worker too, so a worker stays quiet when its parent was asked to be.
    EXPECT_TRUE(worker.convert.quiet);
}

TEST(CommandLineOptions, DefaultsMatchTheWindow)
{
    // Only an input is given, so every checked field is the parser's default.
    const app::ParsedCommandLine parsed = app::parseCommandLine({"convert", "deck.ppt"});
    EXPECT_EQ(parsed.convert.target, QStringLiteral("jpg"));
    EXPECT_EQ(parsed.convert.headings, state::HeadingColouring::Single);
    EXPECT_EQ(parsed.convert.headingColor, 0xFF98CCu);
    EXPECT_EQ(parsed.convert.gradientFrom, 0x00FFFFu);
    EXPECT_EQ(parsed.convert.gradientTo, 0xFF8080u);
}

} // namespace
