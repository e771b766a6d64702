#pragma once

#include <QString>

#include <optional>

namespace calvenne {

// Builds the text of a group or a table from its members (shapes in
// z-order, cells row by row): each member with text becomes one paragraph.
// Empty members add no empty paragraphs between the ones that matter. The
// whole has a text frame when any member has one, so that a group of blank
// rectangles or an empty table reads as blank, as in the .ppt reader, and
// only a group of pictures, lines and the like has none.
class MemberTextCollector {
public:
    void add(const std::optional<QString> &memberText)
    {
        if (!memberText)
            return;
        if (!m_text) {
            m_text.emplace();
        } else if (!memberText->isEmpty() && !m_text->isEmpty()) {
            *m_text += QChar(0x000D);
        }
        *m_text += *memberText;
    }

    const std::optional<QString> &text() const { return m_text; }

private:
    std::optional<QString> m_text;
};

} // namespace calvenne
