#pragma once

#include "CharFormat.h"

#include <QHash>

#include <vector>

namespace calvenne::wordprocessor {

using FormatId = int;

// Every distinct font used in one document, stored once. Runs refer to an
// entry by number, so a long document with a handful of fonts stays small and
// comparing two runs' fonts is comparing two integers.
class CharFormatTable {
public:
    FormatId intern(const CharFormat &format);
    const CharFormat &at(FormatId id) const { return m_formats.at(static_cast<size_t>(id)); }
    int size() const { return static_cast<int>(m_formats.size()); }

private:
    std::vector<CharFormat> m_formats;
    QHash<CharFormat, FormatId> m_ids;
};

} // namespace calvenne::wordprocessor
