#pragma once

#include "DeckModel.h"
#include "TextFrameBounds.h"
#include "TextPropsParser.h"

#include <QString>

#include <optional>

namespace calvenne::drawingml {
class PartXmlReader;
}

namespace calvenne::pptx {

struct DrawingContext;

// A text body (p:txBody of a shape, a:txBody of a table cell) as a text
// frame of the deck model: paragraphs with their level and properties,
// runs with theirs. The runs of a paragraph give the text the object
// model's TextRange.Text reports: line breaks as U+000B, fields and
// equations by the characters they show, tabs and other characters as
// they stand.
class TextBodyParser {
public:
    struct Result {
        deck::TextBody body;
        BodyProps bodyProps;                      // a:bodyPr, not yet applied to `body`
        std::optional<deck::ListStyle> listStyle; // a:lstStyle
    };

    // The reader stands on the text body; it is consumed. On a slide, a
    // slide-number field becomes one when it shows `slideNumber`, else it
    // keeps the text stored in it; on a layout or master (no number) it
    // always becomes one.
    static Result read(drawingml::PartXmlReader &reader, DrawingContext &context,
                       std::optional<int> slideNumber);
    // A text frame without text: one empty paragraph.
    static deck::TextBody emptyBody();

private:
    static void readParagraphContent(drawingml::PartXmlReader &reader, DrawingContext &context,
                                     std::optional<int> slideNumber, deck::Paragraph &paragraph,
                                     std::optional<deck::CharProps> &endProps,
                                     deck::TextFrameMeasure &measure);
    // A run of at most `most` characters; the rest of its text is not kept.
    static deck::TextRun readRun(drawingml::PartXmlReader &reader, DrawingContext &context,
                                 qsizetype most);
    static void readMath(drawingml::PartXmlReader &reader, QString &text);
};

} // namespace calvenne::pptx
