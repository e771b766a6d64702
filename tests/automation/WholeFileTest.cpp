#include "WholeFile.h"
#include "AutomationError.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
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

} // namespace
