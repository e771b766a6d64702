#pragma once

#include "DeckModel.h"

#include <QString>

namespace calvenne {

class PartXmlReader;

// The text of a text body (p:txBody of a shape, a:txBody of a table cell)
// as the object model's TextRange.Text gives it: paragraphs separated by
// U+000D with none after the last, line breaks as U+000B, runs and fields
// in order, tabs and other characters as they stand.
class TextBodyParser {
public:
    // The reader stands on the text body; it is consumed.
    static QString read(PartXmlReader &reader);
    // The same text as a text frame of the deck model, one run per
    // paragraph; the formatting is not read yet.
    static TextBody readBody(PartXmlReader &reader);
    // A text frame without text: one empty paragraph.
    static TextBody emptyBody();

private:
    static void readParagraphContent(PartXmlReader &reader, QString &text);
    static void readRun(PartXmlReader &reader, QString &text);
    static void readMath(PartXmlReader &reader, QString &text);
};

} // namespace calvenne
