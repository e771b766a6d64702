/*
 * Tests of frontend::planBatch on real temporary folders. They check which files a run takes and
 * the output folder each presentation gets. They also check how unreadable folders, bad names,
 * missing inputs and empty folders land in the plan's separate lists. The files are empty, made by
 * touch, since only their names matter. outputsOf turns a plan into "input -> output folder" lines
 * relative to the temporary folder, so the expectations read the same wherever that folder lies.
 */
#include "BatchPlan.h"
#include "AutomationError.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace calvenne;

namespace {

// Makes the parent folders first; opening the file for writing then creates it empty.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

// "name -> output folder", relative to `top`, in the plan's order.
QStringList outputsOf(const frontend::BatchPlan &plan, const QString &top)
{
    QStringList outputs;
    const QDir dir(top);
    for (const frontend::PlannedPresentation &p : plan.presentations)
        outputs << dir.relativeFilePath(p.path) + QStringLiteral(" -> ")
                       + dir.relativeFilePath(p.outputFolder());
    return outputs;
}

// A folder run takes .ppt and .pptx in any case, in name order, leaves the
// rest aside, and never lets two presentations share an output folder.
TEST(BatchPlan, FolderRunTakesBothFormatsAndKeepsOutputFoldersApart)
{
    QTemporaryDir top;
    for (const char *name : {"a.ppt", "a.PPT", "notes.txt", "talk.pptx", "talk.ppt", "x.Pptx"})
        touch(top.filePath(QLatin1String(name)));
    touch(top.filePath(QStringLiteral("sub/inner.ppt")));

    // Not recursive and with no output folder, so sub/inner.ppt is neither planned nor left aside.
    const frontend::BatchPlan plan = frontend::planBatch({top.path()}, {}, false);

    // a.PPT sorts before a.ppt, so it gets the plain folder "a". A later name with the same base
    // gets "_" and its extension, as a_ppt and talk_pptx show.
    EXPECT_EQ(outputsOf(plan, top.path()),
              (QStringList{"a.PPT -> a", "a.ppt -> a_ppt", "talk.ppt -> talk",
                           "talk.pptx -> talk_pptx", "x.Pptx -> x"}));
    EXPECT_EQ(plan.leftAside, QStringList{top.filePath(QStringLiteral("notes.txt"))});
    EXPECT_TRUE(plan.problems.isEmpty());
    EXPECT_TRUE(plan.missing.isEmpty());
}

TEST(BatchPlan, RecursiveRunPutsOutputsBesideEachPresentationOrMirrorsThemIntoTheOutputFolder)
{
    QTemporaryDir top;
    touch(top.filePath(QStringLiteral("in/talk.ppt")));
    // Only the presentations are planned; the earlier output below in/talk is not.
    touch(top.filePath(QStringLiteral("in/talk/talk.txt"))); // an earlier run's output
    touch(top.filePath(QStringLiteral("in/2024/q1/talk.pptx")));
    const QString in = top.filePath(QStringLiteral("in"));

    // Recursive without an output folder, each output folder sits beside its presentation. With
    // one, the path below the input folder is repeated below it.
    EXPECT_EQ(outputsOf(frontend::planBatch({in}, {}, true), top.path()),
              (QStringList{"in/talk.ppt -> in/talk", "in/2024/q1/talk.pptx -> in/2024/q1/talk"}));
    // Not recursive, only the top-level presentation is taken.
    EXPECT_EQ(outputsOf(frontend::planBatch({in}, {}, false), top.path()),
              QStringList{"in/talk.ppt -> in/talk"});
    EXPECT_EQ(
        outputsOf(frontend::planBatch({in}, top.filePath(QStringLiteral("out")), true), top.path()),
        (QStringList{"in/talk.ppt -> out/talk", "in/2024/q1/talk.pptx -> out/2024/q1/talk"}));
}

TEST(BatchPlan, SeveralInputsIntoOneOutputFolderStayApart)
{
    QTemporaryDir top;
    touch(top.filePath(QStringLiteral("one/deck.ppt")));
    touch(top.filePath(QStringLiteral("two/deck.ppt")));

    // The same file given twice is planned twice. The third entry clashes with both earlier
    // folders, so it gets a counter after the extension.
    const frontend::BatchPlan plan = frontend::planBatch(
        {top.filePath(QStringLiteral("one/deck.ppt")), top.filePath(QStringLiteral("two/deck.ppt")),
         top.filePath(QStringLiteral("one/deck.ppt"))},
        top.filePath(QStringLiteral("out")), false);

    EXPECT_EQ(outputsOf(plan, top.path()),
              (QStringList{"one/deck.ppt -> out/deck", "two/deck.ppt -> out/deck_ppt",
                           "one/deck.ppt -> out/deck_ppt_2"}));
}

// Inputs are made absolute, whatever file they name; only a missing one is
// bad usage.
TEST(BatchPlan, RelativeInputsBecomeAbsoluteAndMissingOnesAreNamed)
{
    QTemporaryDir top;
    touch(top.filePath(QStringLiteral("notes.odp")));
    const QString previous = QDir::currentPath();
    // The current folder is changed so the relative names resolve inside the temporary folder. It
    // is restored before any assertion can return early.
    QDir::setCurrent(top.path());

    const frontend::BatchPlan plan =
        frontend::planBatch({QStringLiteral("notes.odp"), QStringLiteral("gone.ppt")}, {}, false);

    QDir::setCurrent(previous);
    ASSERT_EQ(plan.presentations.size(), 1);
    EXPECT_EQ(plan.presentations[0].path, top.filePath(QStringLiteral("notes.odp")));
    EXPECT_EQ(plan.presentations[0].outputFolder(), top.filePath(QStringLiteral("notes")));
    EXPECT_EQ(plan.missing, QStringList{QStringLiteral("gone.ppt")});
}

TEST(BatchPlan, AFolderThatCannotBeReadIsAProblemAndTheOthersGoOn)
{
    QTemporaryDir top;
    touch(top.filePath(QStringLiteral("open/a.ppt")));
    QDir().mkpath(top.filePath(QStringLiteral("locked")));
    // The injected lister fails only for the locked folder; every other folder is listed by
    // listLocalFolder.
    const frontend::FolderLister lister = [](const QString &folder) {
        if (folder.endsWith(QLatin1String("locked")))
            throw automation::AutomationError(
                QStringLiteral("the folder cannot be read: permission denied"));
        return frontend::listLocalFolder(folder);
    };

    const frontend::BatchPlan plan = frontend::planBatch(
        {top.filePath(QStringLiteral("locked")), top.filePath(QStringLiteral("open"))}, {}, false,
        lister);

    // The lister's message becomes the problem's reason word for word, and the open folder is
    // still planned.
    ASSERT_EQ(plan.problems.size(), 1);
    EXPECT_EQ(plan.problems[0].path, top.filePath(QStringLiteral("locked")));
    EXPECT_EQ(plan.problems[0].reason,
              QStringLiteral("the folder cannot be read: permission denied"));
    EXPECT_EQ(plan.presentations.size(), 1);
}

// A name whose bytes are not valid in the locale's encoding cannot be
// opened or named in an output folder: it is a problem, not a folder
// called after a replacement character.
TEST(BatchPlan, ANameNotValidInTheLocaleEncodingIsAProblem)
{
    QTemporaryDir top;
    // The name is built as bytes and created with POSIX open, so the file keeps its raw byte
    // instead of a name QFile would encode.
    const QByteArray name = QFile::encodeName(top.path()) + "/caf\xe9.ppt";
    const int fd = ::open(name.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);

    // Planned, then the file is removed at once, before any assertion can return early and leave
    // it behind.
    const frontend::BatchPlan plan = frontend::planBatch({top.path()}, {}, false);
    ::unlink(name.constData()); // QTemporaryDir cannot remove it

    EXPECT_TRUE(plan.presentations.isEmpty());
    ASSERT_EQ(plan.problems.size(), 1);
    EXPECT_EQ(plan.problems[0].reason,
              QStringLiteral("the file name is not valid in the locale's encoding"));
}

// Beside the file, the output folder of a name without an extension would
// be the file itself ("exists already" at best); with -o it is named after
// the file.
TEST(BatchPlan, AFileWithoutAnExtensionNeedsAnOutputFolder)
{
    QTemporaryDir top;
    touch(top.filePath(QStringLiteral("talk")));
    const QString reason = QStringLiteral(
        "the name has no extension, so no output folder can be named beside it: give one with -o");

    // /dev/null has no extension either, so it becomes the second problem.
    const frontend::BatchPlan beside = frontend::planBatch(
        {top.filePath(QStringLiteral("talk")), QStringLiteral("/dev/null")}, {}, false);
    const frontend::BatchPlan elsewhere = frontend::planBatch(
        {top.filePath(QStringLiteral("talk"))}, top.filePath(QStringLiteral("out")), false);

    EXPECT_TRUE(beside.presentations.isEmpty());
    ASSERT_EQ(beside.problems.size(), 2);
    EXPECT_EQ(beside.problems[0].path, top.filePath(QStringLiteral("talk")));
    EXPECT_EQ(beside.problems[0].reason, reason);
    EXPECT_EQ(beside.problems[1].path, QStringLiteral("/dev/null"));
    // With an output folder, the same file is planned, and its folder is named after the whole
    // file name.
    EXPECT_EQ(outputsOf(elsewhere, top.path()), QStringList{QStringLiteral("talk -> out/talk")});
}

TEST(BatchPlan, AFolderWithoutPresentationsIsNamed)
{
    QTemporaryDir top;
    touch(top.filePath(QStringLiteral("readme.md")));
    // readme.md is not a presentation, so the folder is named in foldersWithoutPresentations.
    const frontend::BatchPlan plan = frontend::planBatch({top.path()}, {}, false);
    EXPECT_TRUE(plan.presentations.isEmpty());
    EXPECT_EQ(plan.foldersWithoutPresentations, QStringList{top.path()});
}

} // namespace
