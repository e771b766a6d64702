#include "ShapeTreeParser.h"

#include "AlternateContentParser.h"
#include "MemberTextCollector.h"
#include "OoxmlNames.h"
#include "PartXmlReader.h"
#include "TextBodyParser.h"

namespace calvenne {

namespace {

bool isTrue(QStringView value) { return value == u"1" || value == u"true"; }

// Preset geometries that draw a line; such a shape cannot hold text.
bool isLineGeometry(QStringView preset)
{
    return preset == u"line" || preset == u"lineInv" || preset.startsWith(u"straightConnector")
        || preset.startsWith(u"bentConnector") || preset.startsWith(u"curvedConnector");
}

ShapeModel shapeWithoutText(ShapeModel::Kind kind)
{
    ShapeModel shape;
    shape.kind = kind;
    return shape;
}

} // namespace

void ShapeTreeParser::readShapes(PartXmlReader &reader, std::vector<ShapeModel> &shapes)
{
    while (reader.readNextChild()) {
        if (reader.isPresentationMl(u"sp")) {
            shapes.push_back(readAutoShape(reader));
        } else if (reader.isPresentationMl(u"pic")) {
            shapes.push_back(readPicture(reader));
        } else if (reader.isPresentationMl(u"grpSp")) {
            shapes.push_back(readGroup(reader));
        } else if (reader.isPresentationMl(u"graphicFrame")) {
            shapes.push_back(readGraphicFrame(reader));
        } else if (reader.isPresentationMl(u"cxnSp")) {
            shapes.push_back(shapeWithoutText(ShapeModel::Kind::Line));
            reader.skipElement();
        } else if (reader.name() == u"contentPart") {
            // Ink, in p: or in the Office 2010 extension namespace p14:.
            shapes.push_back(shapeWithoutText(ShapeModel::Kind::Other));
            reader.skipElement();
        } else if (reader.isMarkupCompatibility(u"AlternateContent")) {
            AlternateContentParser::read(reader, [&] { readShapes(reader, shapes); });
        } else {
            // The tree's own properties (p:nvGrpSpPr, p:grpSpPr), extensions.
            reader.skipElement();
        }
    }
}

ShapeModel ShapeTreeParser::readAutoShape(PartXmlReader &reader)
{
    bool placeholder = false;
    bool textBox = false;
    bool line = false;
    std::optional<QString> body;
    while (reader.readNextChild()) {
        if (reader.isPresentationMl(u"nvSpPr")) {
            while (reader.readNextChild()) {
                if (reader.isPresentationMl(u"cNvSpPr")) {
                    textBox = isTrue(reader.attribute(u"txBox"));
                    reader.skipElement();
                } else if (reader.isPresentationMl(u"nvPr")) {
                    while (reader.readNextChild()) {
                        placeholder = placeholder || reader.isPresentationMl(u"ph");
                        reader.skipElement();
                    }
                } else {
                    reader.skipElement();
                }
            }
        } else if (reader.isPresentationMl(u"spPr")) {
            while (reader.readNextChild()) {
                if (reader.isDrawingMl(u"prstGeom"))
                    line = isLineGeometry(reader.attribute(u"prst"));
                reader.skipElement();
            }
        } else if (reader.isPresentationMl(u"txBody")) {
            body = TextBodyParser::read(reader);
        } else {
            reader.skipElement();
        }
    }

    ShapeModel shape;
    if (placeholder) {
        shape.kind = ShapeModel::Kind::Placeholder;
    } else if (textBox) {
        shape.kind = ShapeModel::Kind::TextBox;
    } else if (line && (!body || body->isEmpty())) {
        // A line drawn as an autoshape has no text frame, like a connector.
        shape.kind = ShapeModel::Kind::Line;
        return shape;
    } else {
        shape.kind = ShapeModel::Kind::AutoShape;
    }
    // Every other autoshape has a text frame, empty when it holds no text.
    shape.text = body.value_or(QString());
    return shape;
}

ShapeModel ShapeTreeParser::readPicture(PartXmlReader &reader)
{
    bool media = false;
    while (reader.readNextChild()) {
        if (reader.isPresentationMl(u"nvPicPr"))
            media = containsMedia(reader);
        else
            reader.skipElement();
    }
    return shapeWithoutText(media ? ShapeModel::Kind::Media : ShapeModel::Kind::Picture);
}

bool ShapeTreeParser::containsMedia(PartXmlReader &reader)
{
    // Video and audio are pictures whose non-visual properties link the
    // media: a:videoFile and friends, or p14:media in an extension.
    bool media = false;
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (name == u"videoFile" || name == u"audioFile" || name == u"quickTimeFile"
            || name == u"wavAudioFile" || name == u"audioCd" || name == u"media") {
            media = true;
            reader.skipElement();
        } else {
            media = containsMedia(reader) || media;
        }
    }
    return media;
}

ShapeModel ShapeTreeParser::readGroup(PartXmlReader &reader)
{
    std::vector<ShapeModel> members;
    readShapes(reader, members);
    MemberTextCollector collector;
    for (const ShapeModel &member : members)
        collector.add(member.text);
    ShapeModel group;
    group.kind = ShapeModel::Kind::Group;
    group.text = collector.text();
    return group;
}

ShapeModel ShapeTreeParser::readGraphicFrame(PartXmlReader &reader)
{
    ShapeModel frame;
    while (reader.readNextChild()) {
        if (!reader.isDrawingMl(u"graphic")) {
            reader.skipElement();
            continue;
        }
        while (reader.readNextChild()) {
            if (!reader.isDrawingMl(u"graphicData")) {
                reader.skipElement();
                continue;
            }
            switch (ooxml::graphicKindOf(reader.attribute(u"uri"))) {
            case ooxml::GraphicKind::Table:
                frame.kind = ShapeModel::Kind::Table;
                frame.text = readTable(reader);
                continue; // readTable consumed a:graphicData
            case ooxml::GraphicKind::Chart:
                frame.kind = ShapeModel::Kind::Chart;
                break;
            case ooxml::GraphicKind::OleObject:
                frame.kind = ShapeModel::Kind::OleObject;
                break;
            case ooxml::GraphicKind::Diagram: // SmartArt: its text lives in other parts
            case ooxml::GraphicKind::Other:
                frame.kind = ShapeModel::Kind::Other;
                break;
            }
            reader.skipElement();
        }
    }
    return frame;
}

std::optional<QString> ShapeTreeParser::readTable(PartXmlReader &reader)
{
    MemberTextCollector collector;
    while (reader.readNextChild()) {
        if (!reader.isDrawingMl(u"tbl")) {
            reader.skipElement();
            continue;
        }
        while (reader.readNextChild()) {
            if (!reader.isDrawingMl(u"tr")) {
                reader.skipElement();
                continue;
            }
            while (reader.readNextChild()) {
                // A cell covered by a merge repeats nothing of its own.
                if (!reader.isDrawingMl(u"tc") || isTrue(reader.attribute(u"hMerge"))
                    || isTrue(reader.attribute(u"vMerge"))) {
                    reader.skipElement();
                    continue;
                }
                while (reader.readNextChild()) {
                    if (reader.isDrawingMl(u"txBody"))
                        collector.add(TextBodyParser::read(reader));
                    else
                        reader.skipElement();
                }
            }
        }
    }
    return collector.text();
}

} // namespace calvenne
