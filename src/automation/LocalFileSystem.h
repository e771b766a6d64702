/*
 * Declares the FileSystem service that works on the local disk; it keeps no state of its own, so
 * one instance can serve any number of calls.
 */
#pragma once

#include "FileSystem.h"

namespace calvenne::automation {

// The file-system service over the local disk.
class LocalFileSystem final : public FileSystem {
public:
    bool FolderExists(const QString &path) override;
    void CreateFolder(const QString &path) override;
    QString GetBaseName(const QString &path) override;
    QStringList GetFolderFiles(const QString &path) override;
    std::unique_ptr<TextStream> CreateTextFile(const QString &path, bool overwrite,
                                               bool unicode) override;
};

} // namespace calvenne::automation
