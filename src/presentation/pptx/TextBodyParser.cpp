/*
 * Reads a text body child by child into paragraphs and runs, collecting body properties and the
 * list style on the side without applying them. One TextFrameMeasure is shared by all the calls.
 * Once the frame is full, further paragraphs are skipped. Once a paragraph is full, its remaining
 * children are skipped, and each run reads at most the characters left. Runs come from a:r, a:fld,
 * a:br and equations. Alternate content recurses into the same paragraph. A body left without
 * paragraphs, and a paragraph without runs, each still get one empty run.
 */
#include "TextBodyParser.h"

#include "AlternateContentParser.h"
#include "OoxmlNames.h"
#include "PartXmlReader.h"

namespace calvenne::pptx {

namespace {
// A vertical tab stands in the run text for each a:br.
constexpr QChar kLineBreak(0x000B);
} // namespace

TextBodyParser::Result TextBodyParser::read(drawingml::PartXmlReader &reader,
                                            DrawingContext &context, std::optional<int> slideNumber)
{
    Result result;
    // What the builder would cut is not read: a crafted frame of millions of
    // runs costs no more than one at the bound.
    deck::TextFrameMeasure measure;
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"bodyPr")) {
            result.bodyProps = TextPropsParser::readBodyProps(reader);
        } else if (reader.isDrawingMl(u"lstStyle")) {
            result.listStyle = TextPropsParser::readListStyle(reader, context);
        } else if (reader.isDrawingMl(u"p") && !measure.frameFull()) {
            deck::Paragraph paragraph;
            std::optional<deck::CharProps> endProps;
            // The paragraph is counted before its content is read, so the measure's limits apply
            // to it while its runs are read.
            measure.addParagraph();
            readParagraphContent(reader, context, slideNumber, paragraph, endProps, measure);
            // An empty paragraph still has the height of its end mark.
            if (paragraph.runs.empty())
                paragraph.runs.push_back(deck::TextRun{
                    QString(), endProps.value_or(deck::CharProps{}), deck::TextRun::Field::None});
            result.body.paragraphs.push_back(std::move(paragraph));
        } else {
            reader.skipElement();
        }
    }
    // When no a:p was read at all, the body gets emptyBody's single paragraph, whose one run has
    // no text and default properties.
    if (result.body.paragraphs.empty())
        result.body.paragraphs.push_back(emptyBody().paragraphs.front());
    return result;
}

deck::TextBody TextBodyParser::emptyBody()
{
    deck::TextBody body;
    deck::Paragraph paragraph;
    // A default run, not an empty run list: paragraphs here always hold at least one run.
    paragraph.runs.push_back(deck::TextRun{});
    body.paragraphs.push_back(std::move(paragraph));
    return body;
}

void TextBodyParser::readParagraphContent(drawingml::PartXmlReader &reader, DrawingContext &context,
                                          std::optional<int> slideNumber,
                                          deck::Paragraph &paragraph,
                                          std::optional<deck::CharProps> &endProps,
                                          deck::TextFrameMeasure &measure)
{
    // Each kept run, line breaks and equations included, is added to the measure, so later runs
    // see fewer characters left.
    const auto keep = [&](deck::TextRun run) {
        measure.addRun(run.text);
        paragraph.runs.push_back(std::move(run));
    };
    while (reader.readNextChild()) {
        if (measure.paragraphFull()) {
            reader.skipElement(); // cut by the builder; see read()
        } else if (reader.isDrawingMl(u"pPr")) {
            int level = 0;
            const deck::TextStyleLevel own =
                TextPropsParser::readParagraphProps(reader, context, &level);
            paragraph.props = own.paragraph;
            // readParagraphProps already holds lvl to 0..8; the level is held again to the model's
            // level count.
            paragraph.level = std::min(level, deck::kTextLevels - 1);
        } else if (reader.isDrawingMl(u"r")) {
            keep(readRun(reader, context, measure.charactersLeft()));
        } else if (reader.isDrawingMl(u"fld")) {
            // The type attribute is read while the reader still stands on a:fld, since readRun
            // then consumes the element.
            const bool slideNumberField = reader.attribute(u"type") == u"slidenum";
            deck::TextRun run = readRun(reader, context, measure.charactersLeft());
            // The object model reports the text a slide's field holds;
            // where that is the slide's own number, the field stands for it.
            // On a layout or master it always does.
            if (slideNumberField && (!slideNumber || run.text == QString::number(*slideNumber)))
                run.field = deck::TextRun::Field::SlideNumber;
            keep(std::move(run));
        } else if (reader.isDrawingMl(u"br")) {
            deck::TextRun run;
            run.text = QString(kLineBreak);
            // Only the break's rPr is read, so the break run takes that formatting; other children
            // are skipped.
            while (reader.readNextChild()) {
                if (reader.isDrawingMl(u"rPr"))
                    run.props = TextPropsParser::readCharProps(reader, context);
                else
                    reader.skipElement();
            }
            keep(std::move(run));
        } else if (reader.isDrawingMl(u"endParaRPr")) {
            // The last end mark read wins. Its properties are used only when the paragraph ends up
            // with no runs.
            endProps = TextPropsParser::readCharProps(reader, context);
        } else if (reader.isMarkupCompatibility(u"AlternateContent")) {
            // The content inside the alternate content is read as children of this same paragraph,
            // with the same measure and end properties.
            AlternateContentParser::read(reader, [&] {
                readParagraphContent(reader, context, slideNumber, paragraph, endProps, measure);
            });
        } else if (reader.name() == u"m" && ooxml::isOfficeDrawing2010(reader.namespaceUri())) {
            // An equation (a14:m) shows the characters of its math runs.
            deck::TextRun run;
            readMath(reader, run.text);
            // The equation's text is measured and kept like any run, with default properties.
            keep(std::move(run));
        } else {
            reader.skipElement();
        }
    }
}

deck::TextRun TextBodyParser::readRun(drawingml::PartXmlReader &reader, DrawingContext &context,
                                      qsizetype most)
{
    // The text of several a:t children is appended, each read bounded by what is left of `most`.
    // For example, with `most` 10 and 6 characters already read, the next a:t gives at most 4.
    deck::TextRun run;
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"t"))
            run.text += reader.readText(most - run.text.size());
        else if (reader.isDrawingMl(u"rPr"))
            run.props = TextPropsParser::readCharProps(reader, context);
        else
            reader.skipElement();
    }
    return run;
}

void TextBodyParser::readMath(drawingml::PartXmlReader &reader, QString &text)
{
    // Walks the whole subtree depth first. A math-namespace t adds its text, and any other element
    // is descended into, so nested math structures keep their characters in document order.
    while (reader.readNextChild()) {
        if (reader.name() == u"t" && ooxml::isMath(reader.namespaceUri()))
            text += reader.readText();
        else
            readMath(reader, text);
    }
}

} // namespace calvenne::pptx
