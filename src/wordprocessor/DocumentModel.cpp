/*
 * Holds a document as one appended string, a map from each run's first position to an interned
 * font, and one paragraph format per mark plus one for the final mark. appendCharacter opens a run
 * only when the font changes. setCharacterColor gives one character its own run with splitRunAt,
 * recolours it, then rejoins equal neighbours with mergeRunAt. The final mark is not in the
 * string, so its font is kept apart in m_finalMark.
 */
#include "DocumentModel.h"

#include "AutomationError.h"

#include <iterator>

namespace calvenne::wordprocessor {

// The single starting paragraph format belongs to the final mark and exists before any text, so
// paragraph(1) always succeeds.
DocumentModel::DocumentModel() : m_paragraphs(1), m_finalMark(m_formats.intern(CharFormat{})) {}

void DocumentModel::append(QStringView text, const CharFormat &format)
{
    const FormatId id = m_formats.intern(format);
    m_text.reserve(m_text.size() + text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF becomes one mark by skipping the LF, so a, CR, LF, b gives a, mark, b.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            appendCharacter(kParagraphMark, id);
            // A new paragraph starts with the formatting of the one it was
            // split from, as pressing Enter does.
            m_paragraphs.push_back(m_paragraphs.back());
        } else {
            appendCharacter(c, id);
        }
    }
    // Typing at the end of a document formats the final mark like the text.
    if (!text.isEmpty())
        m_finalMark = id;
}

void DocumentModel::appendParagraphMark(const CharFormat &format)
{
    append(QStringView(u"\r"), format);
}

void DocumentModel::appendCharacter(QChar character, FormatId format)
{
    if (m_runs.empty() || m_runs.rbegin()->second != format)
        m_runs.emplace_hint(m_runs.end(), m_text.size(), format);
    m_text.append(character);
}

ParagraphFormat &DocumentModel::paragraph(qsizetype number)
{
    if (number < 1 || number > paragraphCount())
        throw automation::AutomationError(
            QStringLiteral("Paragraph %1 does not exist: the document has %2 paragraphs.")
                .arg(number)
                .arg(paragraphCount()));
    return m_paragraphs[static_cast<size_t>(number - 1)];
}

void DocumentModel::checkCharacter(qsizetype number) const
{
    if (number < 1 || number > characterCount())
        throw automation::AutomationError(
            QStringLiteral("Character %1 does not exist: the document has %2 characters.")
                .arg(number)
                .arg(characterCount()));
}

FormatId DocumentModel::formatAt(qsizetype position) const
{
    // The run is the one with the greatest start not above the position. With runs {0:A, 5:B},
    // position 4 finds 5 and steps back to A, while position 5 finds end and steps back to B. The
    // position must lie inside the text.
    return std::prev(m_runs.upper_bound(position))->second;
}

const CharFormat &DocumentModel::characterFormat(qsizetype number) const
{
    checkCharacter(number);
    if (number == characterCount())
        return m_formats.at(m_finalMark);
    return m_formats.at(formatAt(number - 1));
}

void DocumentModel::setCharacterColor(qsizetype number, std::optional<automation::WordColor> color)
{
    checkCharacter(number);
    if (number == characterCount()) {
        CharFormat format = m_formats.at(m_finalMark);
        format.color = color;
        m_finalMark = m_formats.intern(format);
        return;
    }
    const qsizetype position = number - 1;
    CharFormat format = m_formats.at(formatAt(position));
    if (format.color == color)
        return;
    format.color = color;
    const FormatId id = m_formats.intern(format);
    // Splitting after the character and then at it isolates it. Runs {0:A} and position 2 in a
    // five-character text become {0:A, 2:A, 3:A} before the new id is assigned.
    splitRunAt(position + 1);
    splitRunAt(position);
    m_runs[position] = id;
    // Keep neighbouring runs of one font as one run, so that colouring a
    // stretch back and forth does not fragment the document.
    mergeRunAt(position + 1);
    mergeRunAt(position);
}

void DocumentModel::splitRunAt(qsizetype position)
{
    if (position >= m_text.size() || m_runs.count(position))
        return;
    m_runs.emplace(position, formatAt(position));
}

void DocumentModel::mergeRunAt(qsizetype position)
{
    const auto run = m_runs.find(position);
    // The first run is never erased, which keeps the start at 0 that formatAt relies on.
    if (run == m_runs.end() || run == m_runs.begin())
        return;
    if (std::prev(run)->second == run->second)
        m_runs.erase(run);
}

} // namespace calvenne::wordprocessor
