/*
 * Exercises LocalFileSystem against real temporary folders. The checks cover base names, the
 * listing of a folder's files, and folder creation, including the cases that throw
 * AutomationError. They also cover the text-file stream, whose bytes reach the target path only
 * when Close is called, so a stream that is never closed leaves any earlier file at that path as
 * it was.
 */
#include "LocalFileSystem.h"
#include "AutomationError.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::automation;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // Returns "<missing>" rather than empty bytes, so an absent file cannot pass a check that
    // expects empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(LocalFileSystem, BaseNameDropsFolderAndLastExtensionOnly)
{
    LocalFileSystem fs;
    // Only the last extension goes: q3.final.ppt gives q3.final. The extension's case does not
    // matter, and a name with no dot comes back whole.
    EXPECT_EQ(fs.GetBaseName(QStringLiteral("/d/q3.final.ppt")), QStringLiteral("q3.final"));
    EXPECT_EQ(fs.GetBaseName(QStringLiteral("TALK.PPT")), QStringLiteral("TALK"));
    EXPECT_EQ(fs.GetBaseName(QStringLiteral("/d/noext")), QStringLiteral("noext"));
}

TEST(LocalFileSystem, ListsOnlyTheFilesDirectlyInsideSortedByName)
{
    QTemporaryDir folder;
    for (const char *name : {"b.ppt", "a.ppt", "C.ppt"})
        QFile(folder.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    QDir(folder.path()).mkdir(QStringLiteral("sub.ppt"));
    LocalFileSystem fs;
    // The order is by code point, so C sorts before a and b. The folder sub.ppt is left out
    // despite its extension.
    EXPECT_EQ(fs.GetFolderFiles(folder.path()),
              (QStringList{folder.filePath(QStringLiteral("C.ppt")),
                           folder.filePath(QStringLiteral("a.ppt")),
                           folder.filePath(QStringLiteral("b.ppt"))}));
    // A missing folder throws rather than yielding an empty list.
    EXPECT_THROW(fs.GetFolderFiles(folder.filePath(QStringLiteral("missing"))), AutomationError);
}

TEST(LocalFileSystem, CreateFolderNeedsItsParentAndANewName)
{
    QTemporaryDir folder;
    LocalFileSystem fs;
    fs.CreateFolder(folder.filePath(QStringLiteral("out")));
    EXPECT_TRUE(fs.FolderExists(folder.filePath(QStringLiteral("out"))));
    // Creating a folder that already exists throws, and so does creating one whose parent is
    // missing: no parents are made.
    EXPECT_THROW(fs.CreateFolder(folder.filePath(QStringLiteral("out"))), AutomationError);
    EXPECT_THROW(fs.CreateFolder(folder.filePath(QStringLiteral("no/parent"))), AutomationError);
}

TEST(LocalFileSystem, TextFileIsNarrowWithoutByteOrderMarkAndAppearsOnlyWhenClosed)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.txt"));
    LocalFileSystem fs;
    auto stream = fs.CreateTextFile(path, true, false);
    stream->Write(QStringLiteral("第 1 页：a\r\n"));
    // Before Close, nothing exists at the path.
    EXPECT_FALSE(QFile::exists(path));
    stream->Close();
    // The bytes are the UTF-8 of the text, with no byte order mark and the CRLF kept. The listing
    // after it shows that no temporary file remained beside the target.
    EXPECT_EQ(readFile(path), QStringLiteral("第 1 页：a\r\n").toUtf8());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.txt")});
}

TEST(LocalFileSystem, AFileThatIsNotClosedLeavesTheOldOneUntouched)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    LocalFileSystem fs;
    {
        // The stream goes out of scope without Close, and destroying it must not replace the
        // earlier file.
        auto stream = fs.CreateTextFile(path, true, false);
        stream->Write(QStringLiteral("half"));
    }
    EXPECT_EQ(readFile(path), QByteArray("old"));
    // Called with false as its second argument on a path that exists, CreateTextFile throws.
    EXPECT_THROW(fs.CreateTextFile(path, false, false), AutomationError);
}

} // namespace
