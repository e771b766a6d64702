#pragma once

#include "DeckModel.h"

#include <QByteArrayView>

#include <vector>

namespace calvenne::ppt {

// Reads the paragraph and character formatting exceptions of the binary
// format (TextPFException, TextCFException) from a byte range, field by
// field as their masks say. Every read is bounded by the range: a cut-short
// exception makes the read fail and leaves the reader at the end.
class TextPropsReader {
public:
    // `fonts`: the deck's font table, which font references index.
    TextPropsReader(QByteArrayView data, const std::vector<QString> &fonts)
        : m_data(data), m_fonts(fonts)
    {
    }

    bool readParagraph(deck::ParagraphProps &props);
    // `numberingEntry`, when given, learns which entry of the text's
    // StyleTextProp9Atom the run names (its pp9rt), if it names one.
    bool readCharacter(deck::CharProps &props, std::optional<int> *numberingEntry = nullptr);
    bool readU16(quint16 &value);
    bool readU32(quint32 &value);
    // A count, then each stop's position and alignment.
    bool readTabStops(std::vector<deck::TabStop> &stops);
    bool skip(qsizetype bytes);
    bool atEnd() const { return m_at >= m_data.size(); }

private:
    bool readColour(std::optional<deck::ColourRef> &colour);
    std::optional<QString> fontAt(quint16 index) const;

    QByteArrayView m_data;
    const std::vector<QString> &m_fonts;
    qsizetype m_at = 0;
};

// The text styles of a TxMasterStyleAtom of type `type` (its instance) into
// `styles`; levels it does not give keep what they had.
void readMasterTextStyle(QByteArrayView body, int type, const std::vector<QString> &fonts,
                         deck::TextStyles &styles);

} // namespace calvenne::ppt
