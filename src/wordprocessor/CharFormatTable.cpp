/*
 * Gives each distinct format a number in the order it is first seen, and hands back the same
 * number for an equal format.
 */
#include "CharFormatTable.h"

namespace calvenne::wordprocessor {

FormatId CharFormatTable::intern(const CharFormat &format)
{
    const auto found = m_ids.constFind(format);
    if (found != m_ids.cend())
        return *found;
    const FormatId id = size();
    m_formats.push_back(format);
    m_ids.insert(format, id);
    return id;
}

} // namespace calvenne::wordprocessor
