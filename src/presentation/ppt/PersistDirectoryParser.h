#pragma once

#include "PersistDirectory.h"

#include <QByteArrayView>
#include <QSet>

#include <optional>

namespace calvenne::ppt {

// Builds the persist directory from the chain of user edits: the newest edit
// first, each older one reached through offsetLastEdit; an entry of a newer
// edit hides the same persist id of an older one.
class PersistDirectoryParser {
public:
    // Edits kept apart from any real file's history; beyond this the chain
    // is taken to be corrupt and what was read so far is used.
    static constexpr int kMaxEdits = 4096;

    // Follows the chain from the edit at `newestEditOffset`. Nothing when no
    // user edit starts there.
    static std::optional<PersistDirectory> parseChain(QByteArrayView stream,
                                                      quint32 newestEditOffset);

    // For a file whose Current User stream points nowhere useful: the last
    // user edit found among the stream's top-level records, or nothing.
    static std::optional<quint32> findLastEdit(QByteArrayView stream);

private:
    static void addUnchainedEdits(QByteArrayView stream, const QSet<quint32> &visited,
                                  PersistDirectory &directory);
    static void addEntries(QByteArrayView stream, quint32 directoryOffset,
                           PersistDirectory &directory);
};

} // namespace calvenne::ppt
