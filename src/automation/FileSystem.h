#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace calvenne::automation {

// A text file being written. Nothing reaches the named file until Close
// succeeds, so a failed write never leaves half a file behind.
class TextStream {
public:
    virtual ~TextStream() = default;
    virtual void Write(const QString &text) = 0;
    virtual void Close() = 0;
};

// The file-system service. Paths use "/". Every member may throw
// AutomationError.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool FolderExists(const QString &path) = 0;
    // Makes one folder; its parent must exist.
    virtual void CreateFolder(const QString &path) = 0;
    // The last path component without its last extension: a.b.ppt gives a.b.
    virtual QString GetBaseName(const QString &path) = 0;
    // Full paths of the files directly inside the folder, sorted by name.
    virtual QStringList GetFolderFiles(const QString &path) = 0;
    // unicode false: the locale's narrow encoding, no byte-order mark.
    virtual std::unique_ptr<TextStream> CreateTextFile(const QString &path, bool overwrite,
                                                       bool unicode) = 0;
};

} // namespace calvenne::automation
