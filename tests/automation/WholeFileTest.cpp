#include "WholeFile.h"
#include "AutomationError.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

using namespace calvenne;
using namespace calvenne::automation;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// While alive, files of this process may not grow past `bytes`; a write
// beyond fails with EFBIG, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = SIG_DFL;
};

// The refused write stopped part-way through the temporary file; that file
// must go too, or every failed run would leave a stray file in the output
// folder.
TEST(WriteWholeFile, ARefusedWriteLeavesOnlyTheEarlierFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.rtf"));
    writeWholeFile(path, "earlier");

    {
        FileSizeLimit limit(1024);
        try {
            writeWholeFile(path, QByteArray(4096, 'x'));
            ADD_FAILURE() << "the write was not refused";
        } catch (const AutomationError &error) {
            EXPECT_TRUE(error.description().contains(QStringLiteral("File too large")))
                << error.what();
        }
    }

    EXPECT_EQ(readFile(path), QByteArray("earlier"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.rtf")});
}

// What is replaced keeps its permissions, a link is replaced rather than
// written through, and no temporary file stays behind.
TEST(WriteWholeFile, ReplacesTheFileWhereItsNameIs)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.jpg"));
    writeWholeFile(path, "earlier");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QString linkPath = folder.filePath(QStringLiteral("linked.jpg"));
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    writeWholeFile(elsewhere, "untouched");
    ASSERT_TRUE(QFile::link(elsewhere, linkPath));

    writeWholeFile(path, "later");
    writeWholeFile(linkPath, "linked");

    EXPECT_EQ(readFile(path), QByteArray("later"));
    EXPECT_EQ(QFile::permissions(path),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_FALSE(QFileInfo(linkPath).isSymLink());
    EXPECT_EQ(readFile(linkPath), QByteArray("linked"));
    EXPECT_EQ(readFile(elsewhere), QByteArray("untouched"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("elsewhere"), QStringLiteral("linked.jpg"),
                           QStringLiteral("out.jpg")}));
}

} // namespace
