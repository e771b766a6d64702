#pragma once

#include <QString>

#include <optional>

namespace calvenne {

// Builds the text of a group or a table from its members (shapes in
// z-order, cells row by row): each member that has text becomes one
// paragraph. Members without a text frame or with an empty one add nothing,
// so that a group of pictures and blank rectangles has no text frame and
// no stray empty paragraphs appear between the members that matter.
class MemberTextCollector {
public:
    void add(const std::optional<QString> &memberText)
    {
        if (!memberText || memberText->isEmpty())
            return;
        if (m_text)
            *m_text += QChar(0x000D);
        else
            m_text.emplace();
        *m_text += *memberText;
    }

    const std::optional<QString> &text() const { return m_text; }

private:
    std::optional<QString> m_text;
};

} // namespace calvenne
