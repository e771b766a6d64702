#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

typedef struct _GsfInfile GsfInfile;

namespace calvenne::ppt {

// Read-only access to the top-level streams of an OLE2 compound file held in
// memory, through libgsf.
class CompoundFileReader {
public:
    // True when `bytes` starts with the OLE2 signature.
    static bool hasSignature(const QByteArray &bytes);

    // Nothing when libgsf cannot read the container's directory.
    static std::optional<CompoundFileReader> open(const QByteArray &bytes);

    // A storage (sub-folder) of the container, read the same way.
    std::optional<CompoundFileReader> storage(const char *name) const;

    bool hasStream(const char *name) const;
    // The stream's bytes; nothing when it is missing, unreadable or larger
    // than `maxSize`.
    std::optional<QByteArray> readStream(const char *name, qsizetype maxSize) const;

private:
    struct Unref {
        void operator()(void *object) const;
    };

    CompoundFileReader(QByteArray bytes, std::shared_ptr<GsfInfile> root);

    // libgsf reads from this buffer without copying it: kept alive here.
    QByteArray m_bytes;
    std::shared_ptr<GsfInfile> m_root;
};

} // namespace calvenne::ppt
