#include "WholeFile.h"

#include "AutomationError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calvenne::automation {

namespace {

[[noreturn]] void cannotWrite(const QString &path, const QString &reason)
{
    throw AutomationError(QStringLiteral("Cannot write the file %1: %2").arg(path, reason));
}

// The file the bytes go to until they are complete and on the disk: created
// beside the target (a rename does not cross file systems) under a short
// hidden name (the target's own may be as long as a name can be), and
// removed again unless it has been renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const QString &path)
    {
        const QByteArray folder = QFile::encodeName(QFileInfo(path).path()) + '/';
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            QByteArray suffix(6, 'x');
            for (char &letter : suffix)
                letter = kLetters[QRandomGenerator::global()->bounded(36)];
            m_name = folder + ".calvenne-" + suffix;
            // The usual permissions, as any new file gets.
            m_fd = ::open(m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0 && errno != EEXIST)
                cannotWrite(path, qt_error_string(errno));
        }
        if (m_fd < 0)
            cannotWrite(path, qt_error_string(EEXIST));
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int fd() const { return m_fd; }
    const QByteArray &name() const { return m_name; }
    // Closes the file, with close's own result: some file systems (network
    // mounts) report a lost write only there.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }
    // The file now has the target's name: nothing left to remove.
    void renamed() { m_name.clear(); }

private:
    int m_fd = -1;
    QByteArray m_name;
};

} // namespace

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat earlier;
    const bool replacing = ::stat(target.constData(), &earlier) == 0;
    // As QSaveFile did: a file its owner made read-only is not replaced.
    if (replacing && !S_ISDIR(earlier.st_mode) && ::access(target.constData(), W_OK) != 0)
        cannotWrite(path, QStringLiteral("Existing file %1 is not writable").arg(path));

    TemporaryFile file(path);
    // The file it replaces keeps its permissions.
    if (replacing && S_ISREG(earlier.st_mode))
        ::fchmod(file.fd(), earlier.st_mode & 07777);

    // A short write carries no reason of its own; writing the rest again
    // either finishes or fails with the system's reason.
    for (qint64 written = 0; written < bytes.size();) {
        const ssize_t n =
            ::write(file.fd(), bytes.constData() + written, std::size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            cannotWrite(path, qt_error_string(n < 0 ? errno : ENOSPC));
        written += n;
    }

    // On the disk before it takes the target's name, so that after a crash
    // the name holds the earlier file or this one whole. One sync: some file
    // systems (network mounts, quotas, a failing disk) report a lost write
    // only here, and a second would find nothing left to write.
    if (::fsync(file.fd()) != 0)
        cannotWrite(path, qt_error_string(errno));
    if (!file.close())
        cannotWrite(path, qt_error_string(errno));
    if (::rename(file.name().constData(), target.constData()) != 0)
        cannotWrite(path, qt_error_string(errno));
    file.renamed();
}

} // namespace calvenne::automation
