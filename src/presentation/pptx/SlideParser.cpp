/*
 * Reads a slide part's shape tree into a SlideModel. Only p:cSld children are entered, and within
 * them only p:spTree is read, through ShapeTreeParser; everything else, a background included, is
 * skipped.
 */
#include "SlideParser.h"

#include "PartXmlReader.h"
#include "ShapeTreeParser.h"

namespace calvenne {

SlideModel SlideParser::parse(const QByteArray &xml, const QString &partName,
                              DeckBuilder &builder)
{
    PartXmlReader reader(xml, partName);
    reader.readRootElement();
    if (!reader.isPresentationMl(u"sld"))
        reader.fail(QStringLiteral("is not a slide"));

    SlideModel slide;
    while (reader.readNextChild()) {
        if (!reader.isPresentationMl(u"cSld")) {
            reader.skipElement();
            continue;
        }
        while (reader.readNextChild()) {
            if (reader.isPresentationMl(u"spTree"))
                ShapeTreeParser(reader, builder).readShapes(slide.shapes);
            else
                reader.skipElement();
        }
    }
    return slide;
}

} // namespace calvenne
