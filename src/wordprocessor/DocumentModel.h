#pragma once

#include "CharFormatTable.h"
#include "HeaderFooterStory.h"
#include "ParagraphFormat.h"

#include <QString>
#include <QStringView>

#include <map>
#include <vector>

namespace calvenne::wordprocessor {

// The content of one document, counted the way the word processor's object
// model counts it: every paragraph ends in a paragraph mark that is one
// character, and the last paragraph's mark (the document's final mark) always
// exists, so an empty document has one character and one paragraph.
//
// Text is only appended. The body text is one string with U+000D for each
// paragraph mark except the final one and U+000B for manual line breaks; the
// fonts are runs (a map from the first position of each run to its font), so
// typing and colouring stay cheap however long the document grows.
class DocumentModel {
public:
    static constexpr QChar kParagraphMark = QChar(0x000D);
    static constexpr QChar kLineBreak = QChar(0x000B);

    DocumentModel();

    // Appends text in the given font. CR LF, a lone CR and a lone LF each
    // become one paragraph mark.
    void append(QStringView text, const CharFormat &format);
    void appendParagraphMark(const CharFormat &format);

    qsizetype characterCount() const { return m_text.size() + 1; }
    qsizetype paragraphCount() const { return static_cast<qsizetype>(m_paragraphs.size()); }

    // 1-based, as the object model numbers them; 0 or past the end throws
    // AutomationError.
    ParagraphFormat &paragraph(qsizetype number);
    void setCharacterColor(qsizetype number, std::optional<automation::WordColor> color);
    // The font of character `number` (1-based), for tests and inspection.
    const CharFormat &characterFormat(qsizetype number) const;

    HeaderFooterStory &header() { return m_header; }
    HeaderFooterStory &footer() { return m_footer; }
    const HeaderFooterStory &header() const { return m_header; }
    const HeaderFooterStory &footer() const { return m_footer; }

    // Read access for the savers.
    const QString &bodyText() const { return m_text; }
    const std::map<qsizetype, FormatId> &runs() const { return m_runs; }
    const CharFormatTable &formats() const { return m_formats; }
    FormatId finalMarkFormat() const { return m_finalMark; }
    const ParagraphFormat &paragraphFormat(qsizetype index) const
    {
        return m_paragraphs[static_cast<size_t>(index)];
    }

private:
    void appendCharacter(QChar character, FormatId format);
    void checkCharacter(qsizetype number) const;
    FormatId formatAt(qsizetype position) const;
    void splitRunAt(qsizetype position);
    void mergeRunAt(qsizetype position);

    QString m_text;
    std::map<qsizetype, FormatId> m_runs;
    std::vector<ParagraphFormat> m_paragraphs;
    CharFormatTable m_formats;
    FormatId m_finalMark;
    HeaderFooterStory m_header;
    HeaderFooterStory m_footer;
};

} // namespace calvenne::wordprocessor
