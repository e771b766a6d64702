#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace calvenne::wordprocessor {

// Just enough of an RTF reader to check what our RTF saver wrote: the font
// and colour tables, and the text of the body, header and footer with the
// font of every piece. It follows groups, \uN with \uc1 fallbacks, \par,
// \line and \tab, fields and ignorable destinations.
class RtfTestReader {
public:
    struct Run {
        QString text;
        QString font;
        int halfPoints = 24;
        bool bold = false;
        int color = -1; // 0xRRGGBB-less: 0x00BBGGRR, or -1 for automatic
    };
    struct Paragraph {
        QString text;
        std::vector<Run> runs;
        QByteArray controls; // the paragraph's own control words, as written
    };

    explicit RtfTestReader(const QByteArray &rtf);

    QStringList fonts;
    std::vector<int> colors; // index 0 is automatic
    std::vector<Paragraph> body;
    std::vector<Paragraph> header;
    std::vector<Paragraph> footer;
    QString fieldInstructions;
    bool balanced = false;

private:
    enum class Destination { Body, Header, Footer, FontTable, ColorTable, FieldInstruction, Skip };
    struct State {
        Destination destination = Destination::Body;
        int font = 0;
        int halfPoints = 24;
        bool bold = false;
        int color = 0;
    };

    void control(const QByteArray &word, bool hasNumber, int number, State &state);
    void text(const QString &text, State &state);
    std::vector<Paragraph> *story(Destination destination);

    QString m_fontName;
    int m_red = 0, m_green = 0, m_blue = 0;
};

} // namespace calvenne::wordprocessor
