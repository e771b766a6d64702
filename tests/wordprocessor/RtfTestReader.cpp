/*
 * Parses RTF one byte at a time with a stack of group states. A '{' copies the current state and a
 * '}' restores the previous one, and control words and text go to whichever destination the top
 * state names. Font and colour table entries fill fonts and colors. Story text builds paragraphs
 * of runs whose font and colour are looked up in those tables as the text is read, so the tables
 * must come before the text. balanced is set only after the whole input has been read with its
 * braces closed.
 */
#include "RtfTestReader.h"

namespace calvenne::wordprocessor {

RtfTestReader::RtfTestReader(const QByteArray &rtf)
{
    // The base state is the body, and the body starts with one paragraph, so text before any \par
    // has somewhere to go.
    std::vector<State> stack{State{}};
    body.emplace_back();
    int depth = 0;
    bool sawStart = false;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        State &state = stack.back();
        if (c == '{') {
            stack.push_back(stack.back());
            ++depth;
            sawStart = true;
            // {\* marks an ignorable destination. Skipping the backslash leaves the '*' to be read
            // as text, which Skip drops.
            if (rtf.mid(i + 1, 2) == "\\*") {
                stack.back().destination = Destination::Skip;
                ++i;
            }
        } else if (c == '}') {
            // A table entry whose name was not ended by ';' is still kept when its group closes.
            if (stack.back().destination == Destination::FontTable && !m_fontName.isEmpty()) {
                fonts << m_fontName.trimmed();
                m_fontName.clear();
            }
            stack.pop_back();
            --depth;
            // A surplus '}' empties the stack; returning here leaves balanced false.
            if (stack.empty())
                return;
        } else if (c == '\\') {
            const char next = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
            // Escaped backslashes and braces are literal text.
            if (next == '\\' || next == '{' || next == '}') {
                text(QString(QChar::fromLatin1(next)), state);
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const QByteArray word = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            // The parameter is an optional minus or digit followed by more digits, and one space
            // after it belongs to the control word: "\fs24 x" gives word fs, number 24, then the
            // text x.
            if (k < rtf.size()
                && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k]))))
                ++k;
            while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
                ++k;
            const bool hasNumber = k > j;
            const int number = hasNumber ? rtf.mid(j, k - j).toInt() : 0;
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            i = k - 1;
            if (word == "u") {
                // RTF writes code points above 32767 as negative numbers; the int16 then char16_t
                // cast maps e.g. -3000 back to 0xF448.
                text(QString(QChar(static_cast<char16_t>(static_cast<std::int16_t>(number)))),
                     state);
                ++i; // the one fallback character of \uc1
            } else {
                control(word, hasNumber, number, state);
            }
        } else if (c != '\n' && c != '\r') {
            text(QString(QChar::fromLatin1(c)), state);
        }
    }
    balanced = sawStart && depth == 0;
}

std::vector<RtfTestReader::Paragraph> *RtfTestReader::story(Destination destination)
{
    switch (destination) {
    case Destination::Body: return &body;
    case Destination::Header: return &header;
    case Destination::Footer: return &footer;
    default: return nullptr;
    }
}

void RtfTestReader::control(const QByteArray &word, bool hasNumber, int number, State &state)
{
    // Destination words change only the current group's state, so the destination ends with the
    // group.
    if (word == "fonttbl")
        state.destination = Destination::FontTable;
    else if (word == "colortbl")
        state.destination = Destination::ColorTable;
    else if (word == "header" || word == "footer") {
        state.destination = word == "header" ? Destination::Header : Destination::Footer;
        // Each \header or \footer starts a new paragraph in that story.
        story(state.destination)->emplace_back();
    } else if (word == "fldinst")
        state.destination = Destination::FieldInstruction;
    else if (word == "red")
        m_red = number;
    else if (word == "green")
        m_green = number;
    else if (word == "blue")
        m_blue = number;
    else if (word == "plain") {
        // \plain resets to font 0, 12pt and colour index 0, which means automatic.
        state.font = 0;
        state.halfPoints = 24;
        state.bold = false;
        state.color = 0;
    } else if (word == "f" && state.destination != Destination::FontTable)
        state.font = number;
    else if (word == "fs")
        state.halfPoints = number;
    else if (word == "b")
        state.bold = !hasNumber || number != 0;
    else if (word == "cf")
        state.color = number;
    else if (auto *paragraphs = story(state.destination)) {
        // Only story destinations get here. \par opens a paragraph, \line and \tab become text,
        // and every other word is kept verbatim, with its number, in the paragraph's controls.
        if (word == "par")
            paragraphs->emplace_back();
        else if (word == "line")
            text(QStringLiteral("\n"), state);
        else if (word == "tab")
            text(QStringLiteral("\t"), state);
        else
            paragraphs->back().controls +=
                '\\' + word + (hasNumber ? QByteArray::number(number) : QByteArray());
    }
}

void RtfTestReader::text(const QString &piece, State &state)
{
    switch (state.destination) {
    case Destination::FontTable:
        // A font name builds up piece by piece until its ';'.
        if (piece == u";") {
            fonts << m_fontName.trimmed();
            m_fontName.clear();
        } else {
            m_fontName += piece;
        }
        return;
    case Destination::ColorTable:
        if (piece == u";") {
            // The first entry is the automatic colour, stored as -1 at index 0. Later entries pack
            // as 0x00BBGGRR, e.g. \red255\green0\blue0; gives 0x0000FF.
            colors.push_back(colors.empty() ? -1 : (m_red | m_green << 8 | m_blue << 16));
            m_red = m_green = m_blue = 0;
        }
        return;
    case Destination::FieldInstruction: fieldInstructions += piece; return;
    case Destination::Skip: return;
    case Destination::Body:
    case Destination::Header:
    case Destination::Footer: break;
    }
    // Only story destinations reach this line, so story() does not return null here.
    Paragraph &paragraph = story(state.destination)->back();
    paragraph.text += piece;
    // \fN is used as a position in fonts, so table entries are taken to be numbered from 0 in
    // order; an unknown index gives an empty name.
    const QString font = state.font < fonts.size() ? fonts[state.font] : QString();
    // Index 0 and indices past the end of the table both mean automatic, -1.
    const int color = state.color == 0 || state.color >= static_cast<int>(colors.size())
                          ? -1
                          : colors[static_cast<size_t>(state.color)];
    // A piece with the same font, size, bold and colour as the previous run extends that run, so a
    // paragraph formatted all one way stays a single run.
    if (!paragraph.runs.empty()) {
        Run &last = paragraph.runs.back();
        if (last.font == font && last.halfPoints == state.halfPoints && last.bold == state.bold
            && last.color == color) {
            last.text += piece;
            return;
        }
    }
    paragraph.runs.push_back({piece, font, state.halfPoints, state.bold, color});
}

} // namespace calvenne::wordprocessor
