#pragma once

#include "GObjectPtr.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <unordered_map>

typedef struct _GsfInfile GsfInfile;
typedef struct _GsfInput GsfInput;

namespace calvenne::pptx {

// The ZIP container of an Office Open XML package, read through libgsf.
// Parts are named as in relationships ("/ppt/slides/slide1.xml") and looked
// up without regard to case, as package part names compare. Every read is
// bounded, so a ZIP bomb or a lying size field fails cleanly instead of
// exhausting memory.
class ZipPackage {
public:
    // Refuses input that is not a ZIP archive (naming an OLE2 file, which is
    // what an encrypted Office Open XML document is).
    explicit ZipPackage(const QByteArray &bytes);
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    // The part's bytes; nullopt when the package has no such part.
    std::optional<QByteArray> readPart(const QString &partName);
    // The part's bytes; a missing part is a damaged package.
    QByteArray readRequiredPart(const QString &partName);
    // A picture or other media part's bytes, when it is there, can be read
    // and is no larger than `maxBytes`; else nothing, never a failure.
    // Media do not count towards the parts' total: the deck bounds the
    // pictures it keeps.
    std::optional<QByteArray> readMedia(const QString &partName, qint64 maxBytes);

    static constexpr qint64 kMaxPartSize = 64 * 1024 * 1024;
    static constexpr qint64 kMaxTotalSize = 256 * 1024 * 1024;

private:
    struct Directory {
        gsf::GObjectPtr<GsfInfile> infile;
        QHash<QString, int> indexByFoldedName;
    };

    static void indexChildren(Directory &folder);
    Directory *directory(const QString &foldedPath, const QStringList &components);
    gsf::GObjectPtr<GsfInput> openEntry(const QString &partName);
    gsf::GObjectPtr<GsfInput> openPart(const QString &partName);
    static std::optional<QByteArray> readAll(GsfInput *entry, qint64 size);

    QByteArray m_bytes; // libgsf reads from this buffer without copying it
    gsf::GObjectPtr<GsfInput> m_source;
    // Node-based, so a Directory pointer stays valid while others are added.
    std::unordered_map<QString, Directory> m_directories;
    qint64 m_totalRead = 0;
};

} // namespace calvenne::pptx
