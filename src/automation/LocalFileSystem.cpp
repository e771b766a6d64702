#include "LocalFileSystem.h"

#include "AutomationError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

namespace calvenne {

namespace {

// Collects the text and commits it in Close through QSaveFile, which writes a
// temporary file in the same folder and renames it over the target.
class SavedTextStream final : public TextStream {
public:
    SavedTextStream(const QString &path, bool unicode) : m_file(path), m_unicode(unicode) {
        if (!m_file.open(QIODevice::WriteOnly))
            throw AutomationError(QStringLiteral("Cannot create the file %1: %2")
                                      .arg(path, m_file.errorString()));
    }

    void Write(const QString &text) override {
        if (m_closed)
            throw AutomationError(QStringLiteral("The text stream is closed"));
        QByteArray bytes;
        if (m_unicode) {
            QStringEncoder encoder(QStringConverter::Utf16LE,
                                   m_file.pos() == 0 ? QStringConverter::Flag::WriteBom
                                                     : QStringConverter::Flag::Default);
            bytes = encoder.encode(text);
        } else {
            QStringEncoder encoder(QStringConverter::System);
            bytes = encoder.encode(text);
        }
        if (m_file.write(bytes) != bytes.size())
            throw AutomationError(QStringLiteral("Cannot write the file %1: %2")
                                      .arg(m_file.fileName(), m_file.errorString()));
    }

    void Close() override {
        if (m_closed)
            return;
        m_closed = true;
        if (!m_file.commit())
            throw AutomationError(QStringLiteral("Cannot write the file %1: %2")
                                      .arg(m_file.fileName(), m_file.errorString()));
    }

private:
    QSaveFile m_file;
    bool m_unicode;
    bool m_closed = false;
};

} // namespace

bool LocalFileSystem::FolderExists(const QString &path) {
    return QFileInfo(path).isDir();
}

void LocalFileSystem::CreateFolder(const QString &path) {
    QFileInfo info(path);
    if (info.exists())
        throw AutomationError(QStringLiteral("The file or folder %1 exists already").arg(path));
    if (!QDir().mkdir(path))
        throw AutomationError(QStringLiteral("Cannot create the folder %1").arg(path));
}

QString LocalFileSystem::GetBaseName(const QString &path) {
    return QFileInfo(path).completeBaseName();
}

QStringList LocalFileSystem::GetFolderFiles(const QString &path) {
    QDir dir(path);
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
                                                            bool unicode) {
    if (!overwrite && QFileInfo::exists(path))
        throw AutomationError(QStringLiteral("The file %1 exists already").arg(path));
    return std::make_unique<SavedTextStream>(path, unicode);
}

} // namespace calvenne
