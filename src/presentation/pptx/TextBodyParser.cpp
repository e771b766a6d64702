#include "TextBodyParser.h"

#include "AlternateContentParser.h"
#include "OoxmlNames.h"
#include "PartXmlReader.h"

namespace calvenne {

namespace {
constexpr QChar kParagraphSeparator(0x000D);
constexpr QChar kLineBreak(0x000B);
} // namespace

QString TextBodyParser::read(PartXmlReader &reader)
{
    QString text;
    bool firstParagraph = true;
    while (reader.readNextChild()) {
        if (!reader.isDrawingMl(u"p")) {
            reader.skipElement();
            continue;
        }
        if (!firstParagraph)
            text += kParagraphSeparator;
        firstParagraph = false;
        readParagraphContent(reader, text);
    }
    return text;
}

TextBody TextBodyParser::readBody(PartXmlReader &reader)
{
    TextBody body;
    for (const QString &paragraphText : read(reader).split(kParagraphSeparator)) {
        Paragraph paragraph;
        paragraph.runs.push_back(TextRun{paragraphText, {}, TextRun::Field::None});
        body.paragraphs.push_back(std::move(paragraph));
    }
    return body;
}

TextBody TextBodyParser::emptyBody()
{
    TextBody body;
    body.paragraphs.emplace_back();
    return body;
}

void TextBodyParser::readParagraphContent(PartXmlReader &reader, QString &text)
{
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"r") || reader.isDrawingMl(u"fld")) {
            readRun(reader, text);
        } else if (reader.isDrawingMl(u"br")) {
            text += kLineBreak;
            reader.skipElement();
        } else if (reader.isMarkupCompatibility(u"AlternateContent")) {
            AlternateContentParser::read(reader, [&] { readParagraphContent(reader, text); });
        } else if (reader.name() == u"m" && ooxml::isOfficeDrawing2010(reader.namespaceUri())) {
            // An equation (a14:m) reports the characters of its math runs.
            readMath(reader, text);
        } else {
            reader.skipElement();
        }
    }
}

void TextBodyParser::readRun(PartXmlReader &reader, QString &text)
{
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"t"))
            text += reader.readText();
        else
            reader.skipElement();
    }
}

void TextBodyParser::readMath(PartXmlReader &reader, QString &text)
{
    while (reader.readNextChild()) {
        if (reader.name() == u"t" && ooxml::isMath(reader.namespaceUri()))
            text += reader.readText();
        else
            readMath(reader, text);
    }
}

} // namespace calvenne
