/*
 * Exercises StagedOutput, which builds an output folder in a hidden staging folder and then puts
 * it in place. begin makes the staging folder as a dot-named sibling of the target. The caller
 * writes files into it and then calls either commit, which moves the content into the target, or
 * discard, which removes it. An optional predicate given to commit decides which names in an
 * existing target count as the run's own: stale files of that kind are removed and all other
 * entries stay. A link at the target, or among its files, is replaced or refused rather than
 * written through.
 */
#include "StagedOutput.h"
#include "AutomationError.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace calvenne;
using namespace calvenne::automation;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT inside a void helper only returns from the helper, but the failure still marks the
    // test as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    // Returns "<missing>" for an unreadable path, so it matches none of the expected contents
    // here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString &folder)
{
    // Hidden and system entries are listed too, so a leftover dot-named staging folder or a
    // dangling link would show up in the comparisons.
    return QDir(folder).entryList(
        QDir::Hidden | QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool isPicture(const QString &name)
{
    // Stands in commit for the kind of file the run owns: only names ending in .jpg count.
    return name.endsWith(QLatin1String(".jpg"));
}

TEST(StagedOutput, AFirstOutputBecomesTheFolderWithTheUsualPermissions)
{
    QTemporaryDir root;
    const QString output = root.filePath(QStringLiteral("talk"));
    const QString staging = StagedOutput::begin(output);
    // The staging folder lives in the target's own parent, named after the target with a leading
    // dot.
    EXPECT_EQ(QFileInfo(staging).path(), root.path());
    EXPECT_TRUE(QFileInfo(staging).fileName().startsWith(QStringLiteral(".talk.calvenne-")));
    write(staging + QStringLiteral("/talk.txt"), "new");

    // With no target yet, commit turns the staging folder into it; afterwards root holds only
    // talk, so no staging folder is left behind.
    StagedOutput::commit(staging, output);

    EXPECT_EQ(entries(root.path()), QStringList{QStringLiteral("talk")});
    EXPECT_EQ(read(output + QStringLiteral("/talk.txt")), "new");
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(output).constData(), &info), 0);
    // The umask can only be read by setting it, so it is set to 0 and restored at once. The folder
    // must then carry 0777 minus the mask; for example, it gets 0755 under umask 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0777 & ~mask);
}

// Into an existing folder: new files replace the old ones of their name
// (a link planted there is replaced, not written through), stale files of
// the owned kind go, everything else stays.
TEST(StagedOutput, IntoAnExistingFolderReplacesOnlyWhatTheRunOwns)
{
    QTemporaryDir root;
    const QString output = root.filePath(QStringLiteral("talk"));
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("talk")));
    write(root.filePath(QStringLiteral("victim")), "precious");
    // 1.jpg is a relative link to victim, one level up. commit must replace the link itself, so
    // victim keeps its content.
    ASSERT_TRUE(QFile::link(QStringLiteral("../victim"), output + QStringLiteral("/1.jpg")));
    write(output + QStringLiteral("/2.jpg"), "old 2");
    write(output + QStringLiteral("/3.jpg"), "old 3");
    write(output + QStringLiteral("/notes.txt"), "mine");
    // A folder whose name ends in .jpg: isPicture calls it owned, yet it survives the commit, so
    // only files of the owned kind are removed.
    ASSERT_TRUE(QDir(output).mkdir(QStringLiteral("old.jpg")));

    const QString staging = StagedOutput::begin(output);
    write(staging + QStringLiteral("/1.jpg"), "new 1");
    write(staging + QStringLiteral("/2.jpg"), "new 2");
    // 3.jpg has no counterpart in the staging folder and matches isPicture, so it goes; notes.txt
    // does not match and stays.
    StagedOutput::commit(staging, output, isPicture);

    EXPECT_EQ(entries(output),
              (QStringList{QStringLiteral("1.jpg"), QStringLiteral("2.jpg"),
                           QStringLiteral("notes.txt"), QStringLiteral("old.jpg")}));
    EXPECT_FALSE(QFileInfo(output + QStringLiteral("/1.jpg")).isSymLink());
    EXPECT_EQ(read(output + QStringLiteral("/1.jpg")), "new 1");
    EXPECT_EQ(read(output + QStringLiteral("/2.jpg")), "new 2");
    EXPECT_EQ(read(root.filePath(QStringLiteral("victim"))), "precious");
    EXPECT_EQ(entries(root.path()),
              (QStringList{QStringLiteral("talk"), QStringLiteral("victim")}));
}

// An output folder that is a link is refused whatever it points at, before
// any work is done and again when the output is put in place.
TEST(StagedOutput, AnOutputFolderThatIsALinkIsRefused)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("elsewhere")));
    const QString output = root.filePath(QStringLiteral("talk"));
    // The target is a link to a real folder, so it would work as a folder, yet begin must still
    // refuse it.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("elsewhere")), output));
    EXPECT_THROW(StagedOutput::begin(output), AutomationError);

    // A staging folder made for another target is committed onto the linked target, so commit's
    // own refusal is checked apart from begin's.
    const QString staging = StagedOutput::begin(root.filePath(QStringLiteral("other")));
    write(staging + QStringLiteral("/talk.txt"), "new");
    try {
        StagedOutput::commit(staging, output);
        ADD_FAILURE() << "written through a link";
    } catch (const AutomationError &error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("symbolic link")))
            << error.description().toStdString();
    }
    // Nothing reached the folder the link points at.
    EXPECT_EQ(entries(root.filePath(QStringLiteral("elsewhere"))), QStringList());
}

TEST(StagedOutput, AFolderWhereAFileGoesRefusesTheWholeOutput)
{
    QTemporaryDir root;
    const QString output = root.filePath(QStringLiteral("talk"));
    // b.jpg exists as a folder where the staged output has a file of that name.
    ASSERT_TRUE(QDir().mkpath(output + QStringLiteral("/b.jpg")));
    write(output + QStringLiteral("/a.jpg"), "old a");
    const QString staging = StagedOutput::begin(output);
    write(staging + QStringLiteral("/a.jpg"), "new a");
    write(staging + QStringLiteral("/b.jpg"), "new b");

    EXPECT_THROW(StagedOutput::commit(staging, output, isPicture), AutomationError);
    // a.jpg comes first by name yet still holds its old content: a refused commit replaces nothing
    // of the target.
    EXPECT_EQ(read(output + QStringLiteral("/a.jpg")), "old a");

    // A failed commit leaves the staging folder for the caller to discard; only after that is root
    // back to talk alone.
    StagedOutput::discard(staging);
    EXPECT_EQ(entries(root.path()), QStringList{QStringLiteral("talk")});
}

TEST(StagedOutput, AStagingFolderCannotBeMadeWhereTheParentIsMissing)
{
    QTemporaryDir root;
    // begin does not create a missing parent.
    EXPECT_THROW(StagedOutput::begin(root.filePath(QStringLiteral("missing/talk"))),
                 AutomationError);
}

} // namespace
