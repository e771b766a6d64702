/*
 * Reads the text of a chart part: titles written as rich text or taken from a cell's cached value,
 * and the text properties that set an element's character style and rotation. Each loop walks the
 * current element's children with readNextChild and either reads or skips every child it visits.
 * Text length, paragraphs per title and runs per paragraph are capped. Rotations are turned from
 * 60000ths of a degree into degrees.
 */
#include "ChartTextParser.h"

#include "PartXmlReader.h"
#include "TextPropsParser.h"
#include "TextStyleResolver.h"

#include <cmath>

namespace calvenne::pptx {

namespace {

// Longer names and titles are not kept.
constexpr qsizetype kMaxText = 1000;
// Paragraphs and runs past these counts are skipped, not kept.
constexpr int kMaxParagraphs = 50;
constexpr int kMaxRuns = 200;
// A turn of the text's frame, in 60000ths of a degree; beyond a whole turn
// (the files' -60000000) the application turns it as it sees fit.
constexpr double kAngleUnit = 60000;
constexpr double kWholeTurn = 360 * kAngleUnit;

// rot="-5400000" gives -90 degrees. A missing or unparsable attribute, an infinite value, or one
// beyond a whole turn (21600000) such as -60000000, gives no rotation.
std::optional<double> rotationOf(drawingml::PartXmlReader &reader)
{
    bool ok = false;
    const double angle = reader.attribute(u"rot").toDouble(&ok);
    if (!ok || !std::isfinite(angle) || std::abs(angle) > kWholeTurn)
        return std::nullopt;
    return angle / kAngleUnit;
}

// a:p of rich text.
deck::Paragraph readParagraph(drawingml::PartXmlReader &reader, DrawingContext &drawing)
{
    deck::Paragraph paragraph;
    deck::CharProps base;
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"pPr") {
            const deck::TextStyleLevel level = TextPropsParser::readParagraphProps(reader, drawing);
            paragraph.props = level.paragraph;
            base = level.character;
            continue;
        }
        // Runs past the cap fall through to skipElement below.
        if ((name == u"r" || name == u"fld" || name == u"br")
            && paragraph.runs.size() < std::size_t(kMaxRuns)) {
            deck::TextRun run;
            // A break becomes a run of the single character U+000B; a t inside it would still be
            // appended.
            if (name == u"br")
                run.text = QString(QChar(0x000B));
            while (reader.readNextChild()) {
                // rPr sets the run's own properties, and several t elements are joined in order.
                if (reader.name() == u"rPr")
                    run.props = TextPropsParser::readCharProps(reader, drawing);
                else if (reader.name() == u"t")
                    run.text += reader.readText(kMaxText);
                else
                    reader.skipElement();
            }
            paragraph.runs.push_back(std::move(run));
            continue;
        }
        reader.skipElement();
    }
    // The pPr's character properties are applied only after all runs are read, so they reach every
    // run wherever pPr stands in the paragraph.
    for (deck::TextRun &run : paragraph.runs)
        inheritCharacter(run.props, base);
    // A paragraph with no runs still gets one, carrying the pPr's character properties.
    if (paragraph.runs.empty()) {
        paragraph.runs.emplace_back();
        paragraph.runs.back().props = base;
    }
    return paragraph;
}

void readRich(drawingml::PartXmlReader &reader, DrawingContext &drawing, ChartTitle &title)
{
    while (reader.readNextChild()) {
        if (reader.name() == u"bodyPr") {
            // There is no continue here, so once the attribute is read, skipElement consumes the
            // rest of bodyPr.
            title.style.rotation = rotationOf(reader);
        } else if (reader.name() == u"p" && title.paragraphs.size() < std::size_t(kMaxParagraphs)) {
            title.paragraphs.push_back(readParagraph(reader, drawing));
            continue;
        }
        reader.skipElement();
    }
}

} // namespace

ChartTextStyle ChartTextParser::readTextProps(drawingml::PartXmlReader &reader,
                                              DrawingContext &drawing)
{
    ChartTextStyle style;
    bool paragraphRead = false;
    while (reader.readNextChild()) {
        if (reader.name() == u"bodyPr") {
            style.rotation = rotationOf(reader);
        } else if (reader.name() == u"p") {
            // The first paragraph's default run properties are the element's.
            while (reader.readNextChild()) {
                // Only the first pPr of the whole element is read, even across several paragraphs;
                // everything else in them is skipped.
                if (reader.name() == u"pPr" && !paragraphRead) {
                    style.character =
                        TextPropsParser::readParagraphProps(reader, drawing).character;
                    paragraphRead = true;
                    continue;
                }
                reader.skipElement();
            }
            continue;
        }
        reader.skipElement();
    }
    return style;
}

ChartTitle ChartTextParser::readTitle(drawingml::PartXmlReader &reader, DrawingContext &drawing)
{
    ChartTitle title;
    while (reader.readNextChild()) {
        if (reader.name() == u"tx") {
            while (reader.readNextChild()) {
                if (reader.name() == u"rich") {
                    readRich(reader, drawing, title);
                    continue;
                }
                // A title taken from a cell keeps its text in the cache.
                if (reader.name() == u"strRef") {
                    deck::Paragraph paragraph;
                    // A title from a cell becomes one paragraph of one run with no properties of
                    // its own.
                    paragraph.runs.push_back(
                        {readPlainText(reader), {}, deck::TextRun::Field::None});
                    title.paragraphs.push_back(std::move(paragraph));
                    continue;
                }
                reader.skipElement();
            }
            continue;
        }
        if (reader.name() == u"txPr") {
            // txPr's rotation wins; a rotation read earlier from the rich text's bodyPr is kept
            // only when txPr sets none.
            const std::optional<double> richRotation = title.style.rotation;
            title.style = readTextProps(reader, drawing);
            if (!title.style.rotation)
                title.style.rotation = richRotation;
            continue;
        }
        reader.skipElement();
    }
    return title;
}

QString ChartTextParser::readPlainText(drawingml::PartXmlReader &reader)
{
    QString text;
    while (reader.readNextChild()) {
        // Only the first v at this level counts. Each nested strRef, strCache or pt starts with
        // empty text, so the values of two pt elements, A and B, join as AB.
        if (reader.name() == u"v" && text.isEmpty())
            text = reader.readText(kMaxText);
        else if (reader.name() == u"strRef" || reader.name() == u"strCache"
                 || reader.name() == u"pt")
            text += readPlainText(reader);
        else
            reader.skipElement();
    }
    return text;
}

} // namespace calvenne::pptx
