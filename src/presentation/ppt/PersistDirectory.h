#pragma once

#include <QHash>
#include <QSet>
#include <QtGlobal>

#include <optional>

namespace calvenne::ppt {

// Where each persist object (document, slides, ...) starts in the
// PowerPoint Document stream, as the newest edit of the file sees it.
struct PersistDirectory {
    QHash<quint32, quint32> offsets;
    quint32 documentPersistId = 0;
    // The newest edit names an encryption session: every persist object is
    // encrypted.
    bool encrypted = false;
    // Where the PersistDirectoryAtoms already taken in lie.
    QSet<quint32> readDirectories;

    std::optional<quint32> offsetOf(quint32 persistId) const
    {
        const auto it = offsets.constFind(persistId);
        if (it == offsets.constEnd())
            return std::nullopt;
        return *it;
    }
};

} // namespace calvenne::ppt
