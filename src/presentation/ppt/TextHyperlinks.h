#pragma once

#include "PptRecord.h"

#include <utility>
#include <vector>

namespace calvenne::ppt {

// Collects the parts of a text that a mouse click acts on (hyperlinks,
// jumps, programs), from the records that follow the text: each action's
// InteractiveInfo container, then the TextInteractiveInfoAtom giving its
// range.
class TextHyperlinks {
public:
    // Looks at one record of those following a text; others are let be.
    void read(QByteArrayView stream, const PptRecord &record);

    // Ranges of the text, from the first character up to the last.
    const std::vector<std::pair<quint32, quint32>> &ranges() const { return m_ranges; }

private:
    std::vector<std::pair<quint32, quint32>> m_ranges;
    quint8 m_action = 0; // of the last mouse-click action read
};

} // namespace calvenne::ppt
