/*
 * Implements the file-system service on the local disk with Qt's file classes, reporting failures
 * as AutomationError. CreateTextFile checks only whether the file exists and returns a
 * SavedTextStream that keeps all written text in memory. The text is encoded and handed to
 * writeWholeFile only when Close is called; a Write after Close throws.
 */
#include "LocalFileSystem.h"

#include "AutomationError.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringEncoder>

namespace calvenne::automation {

namespace {

// Collects the text and writes the file in one piece in Close, so the named
// file appears only once all of it has reached the disk.
class SavedTextStream final : public TextStream {
public:
    SavedTextStream(const QString &path, bool unicode) : m_path(path), m_unicode(unicode) {}

    void Write(const QString &text) override
    {
        if (m_closed)
            throw AutomationError(QStringLiteral("The text stream is closed"));
        m_text += text;
    }

    void Close() override
    {
        // A second Close writes nothing.
        if (m_closed)
            return;
        // Marked closed before encoding and writing, so even a Close that throws leaves the stream
        // closed, and a later Write throws.
        m_closed = true;
        // unicode true gives UTF-16 little-endian with a byte-order mark; false gives the locale's
        // encoding.
        QStringEncoder encoder =
            m_unicode ? QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                      : QStringEncoder(QStringConverter::System);
        writeWholeFile(m_path, encoder.encode(m_text));
    }

private:
    QString m_path;
    bool m_unicode;
    QString m_text;
    bool m_closed = false;
};

} // namespace

bool LocalFileSystem::FolderExists(const QString &path)
{
    return QFileInfo(path).isDir();
}

void LocalFileSystem::CreateFolder(const QString &path)
{
    QFileInfo info(path);
    // Any existing entry, file or folder, is refused.
    if (info.exists())
        throw AutomationError(QStringLiteral("The file or folder %1 exists already").arg(path));
    // QDir().mkdir makes only the last component, so a missing parent makes it fail.
    if (!QDir().mkdir(path))
        throw AutomationError(QStringLiteral("Cannot create the folder %1").arg(path));
}

QString LocalFileSystem::GetBaseName(const QString &path)
{
    // A name with no dot is returned whole.
    return QFileInfo(path).completeBaseName();
}

QStringList LocalFileSystem::GetFolderFiles(const QString &path)
{
    QDir dir(path);
    // An empty path is refused outright, since QDir would take it as the current folder.
    if (path.isEmpty() || !dir.exists())
        throw AutomationError(QStringLiteral("The folder %1 does not exist").arg(path));
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList files;
    files.reserve(entries.size());
    for (const QFileInfo &entry : entries)
        files << entry.absoluteFilePath();
    return files;
}

std::unique_ptr<TextStream> LocalFileSystem::CreateTextFile(const QString &path, bool overwrite,
                                                            bool unicode)
{
    // Only existence is checked now; with overwrite true, an existing file is replaced only when
    // Close writes it.
    if (!overwrite && QFileInfo::exists(path))
        throw AutomationError(QStringLiteral("The file %1 exists already").arg(path));
    return std::make_unique<SavedTextStream>(path, unicode);
}

} // namespace calvenne::automation
