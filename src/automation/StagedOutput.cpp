#include "StagedOutput.h"

#include "AutomationError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calvenne::automation::StagedOutput {

namespace {

[[noreturn]] void fail(const QString &what, int error)
{
    throw AutomationError(what + QStringLiteral(": ") + qt_error_string(error));
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Opens a folder, refusing a symbolic link in its place.
int openFolder(const QString &path)
{
    const int folder = ::open(QFile::encodeName(path).constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        if (errno == ELOOP)
            throw AutomationError(
                QStringLiteral("the output folder %1 is a symbolic link; Calvenne does not write "
                               "through it")
                    .arg(path));
        fail(QStringLiteral("cannot open the folder ") + path, errno);
    }
    return folder;
}

// The names directly inside an open folder, with whether each is a folder.
QHash<QByteArray, bool> entriesOf(int folder)
{
    QHash<QByteArray, bool> entries;
    const int fd = ::dup(folder);
    DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        fail(QStringLiteral("cannot list a folder"), errno);
    }
    ::rewinddir(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat info;
        const bool isFolder = ::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
                              && S_ISDIR(info.st_mode);
        entries.insert(name, isFolder);
    }
    ::closedir(dir);
    return entries;
}

// Whether `path` is a link (or something else that is no folder) where an
// output folder is to be; a missing folder is fine.
void refuseNonFolder(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return;
    if (S_ISLNK(info.st_mode))
        throw AutomationError(
            QStringLiteral("the output folder %1 is a symbolic link; Calvenne does not write "
                           "through it")
                .arg(path));
    if (!S_ISDIR(info.st_mode))
        throw AutomationError(QStringLiteral("%1 exists and is not a folder").arg(path));
}

// The folder's name cut so that the staging name stays well inside the
// 255 bytes a name may have, without splitting a character.
QString shortened(const QString &name)
{
    constexpr int MaxUnits = 64;
    if (name.size() <= MaxUnits)
        return name;
    const int cut = name.at(MaxUnits - 1).isHighSurrogate() ? MaxUnits - 1 : MaxUnits;
    return name.left(cut);
}

} // namespace

QString begin(const QString &outputFolder)
{
    refuseNonFolder(outputFolder);
    const QFileInfo info(outputFolder);
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(Letters[QRandomGenerator::global()->bounded(36)]);
        const QString staging = info.path() + QStringLiteral("/.") + shortened(info.fileName())
                                + QStringLiteral(".calvenne-") + suffix;
        // Made with the usual permissions: it becomes the output folder
        // itself when there is none yet.
        if (::mkdir(QFile::encodeName(staging).constData(), 0777) == 0)
            return staging;
        if (errno != EEXIST)
            fail(QStringLiteral("cannot create a folder in ") + info.path(), errno);
    }
    throw AutomationError(QStringLiteral("cannot create a folder in ") + info.path());
}

void commit(const QString &staging, const QString &outputFolder, const OwnedNames &owned)
{
    refuseNonFolder(outputFolder);
    const QByteArray outputName = QFile::encodeName(outputFolder);
    if (!QFileInfo::exists(outputFolder)) {
        // One rename puts the whole output in place; should another run make
        // the folder meanwhile, the files move one by one as below.
        if (::renameat2(AT_FDCWD, QFile::encodeName(staging).constData(), AT_FDCWD,
                        outputName.constData(), RENAME_NOREPLACE)
            == 0)
            return;
        if (errno != EEXIST && errno != ENOTEMPTY)
            fail(QStringLiteral("cannot create the folder ") + outputFolder, errno);
    }

    const Descriptor from(openFolder(staging));
    const Descriptor to(openFolder(outputFolder));
    const QHash<QByteArray, bool> written = entriesOf(from.get());
    const QHash<QByteArray, bool> present = entriesOf(to.get());
    // Checked before anything moves, so a refused output leaves both
    // folders whole.
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        if (present.value(it.key(), false))
            throw AutomationError(QStringLiteral("%1/%2 is a folder, where an output file goes")
                                      .arg(outputFolder, QFile::decodeName(it.key())));
    }
    // A rename replaces whatever has the name, a link included, and never
    // writes through it.
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        if (::renameat(from.get(), it.key().constData(), to.get(), it.key().constData()) != 0)
            fail(QStringLiteral("cannot move the output into ") + outputFolder, errno);
    }
    if (owned) {
        for (auto it = present.cbegin(); it != present.cend(); ++it) {
            if (!it.value() && !written.contains(it.key()) && owned(QFile::decodeName(it.key())))
                ::unlinkat(to.get(), it.key().constData(), 0);
        }
    }
    ::rmdir(QFile::encodeName(staging).constData());
}

void discard(const QString &staging) noexcept
{
    try {
        QDir(staging).removeRecursively();
    } catch (...) {
        // Out of memory while listing: a hidden folder is left behind.
    }
}

} // namespace calvenne::automation::StagedOutput
