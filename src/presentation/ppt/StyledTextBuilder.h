#pragma once

#include "AutoNumberingReader.h"
#include "DeckModel.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

namespace calvenne::ppt {

// Makes a text frame of the model from a text as the binary format stores
// it (paragraphs ended by U+000D, line breaks U+000B) and the formatting
// that goes with it: the StyleTextPropAtom's paragraph and character runs,
// the places of fields (slide number, date, footer) and of hyperlinks.
// Formatting that is missing or cut short leaves the text as it is,
// unformatted.
class StyledTextBuilder {
public:
    // Formatting runs, each covering `count` characters from where the one
    // before ends.
    struct ParagraphRun {
        qsizetype count = 0;
        int level = 0;
        deck::ParagraphProps props;
    };
    struct CharacterRun {
        qsizetype count = 0;
        deck::CharProps props;
        std::optional<int> numberingEntry;
    };

    StyledTextBuilder(QString text, deck::TextType type) : m_text(std::move(text)), m_type(type) {}

    // The body of a StyleTextPropAtom.
    void setStyle(QByteArrayView styleTextProps, const std::vector<QString> &fonts);
    // Runs read by the caller, from formatting stored some other way.
    void setRuns(std::vector<ParagraphRun> paragraphs, std::vector<CharacterRun> characters)
    {
        m_paragraphRuns = std::move(paragraphs);
        m_characterRuns = std::move(characters);
    }
    // A field stands at `position`, where the text holds "*".
    void addField(quint32 position, deck::TextRun::Field field);
    // Automatic numbering, from a StyleTextProp9Atom: each paragraph takes
    // the entry its first character run names.
    void setNumbering(std::vector<std::optional<AutoNumbering>> entries)
    {
        m_numbering = std::move(entries);
    }
    // The text from `begin` up to `end` is a hyperlink, which shows in the
    // scheme's hyperlink colour, underlined.
    void addHyperlink(quint32 begin, quint32 end);

    deck::TextBody build() const;

private:
    QString m_text;
    deck::TextType m_type;
    std::vector<ParagraphRun> m_paragraphRuns;
    std::vector<CharacterRun> m_characterRuns;
    std::vector<std::pair<qsizetype, deck::TextRun::Field>> m_fields;
    std::vector<std::pair<qsizetype, qsizetype>> m_hyperlinks;
    std::vector<std::optional<AutoNumbering>> m_numbering;
};

} // namespace calvenne::ppt
