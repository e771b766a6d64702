#include "ShapeTreeParser.h"

#include "AlternateContentParser.h"
#include "DeckBuilder.h"
#include "ObjectModelText.h"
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

// Lengths in EMU; a value that is no number counts as 0.
double emuOf(QStringView value)
{
    bool ok = false;
    const double emu = value.toDouble(&ok);
    return ok ? emu : 0;
}

} // namespace

void ShapeTreeParser::readShapes(std::vector<ShapeModel> &shapes, int depth)
{
    while (m_reader.readNextChild()) {
        const bool isShape = m_reader.isPresentationMl(u"sp") || m_reader.isPresentationMl(u"pic")
            || m_reader.isPresentationMl(u"grpSp") || m_reader.isPresentationMl(u"graphicFrame")
            || m_reader.isPresentationMl(u"cxnSp") || m_reader.name() == u"contentPart";
        if (isShape)
            m_builder.countShape();
        if (m_reader.isPresentationMl(u"sp")) {
            shapes.push_back(readAutoShape());
        } else if (m_reader.isPresentationMl(u"pic")) {
            shapes.push_back(readPicture());
        } else if (m_reader.isPresentationMl(u"grpSp")) {
            shapes.push_back(readGroup(depth + 1));
        } else if (m_reader.isPresentationMl(u"graphicFrame")) {
            shapes.push_back(readGraphicFrame());
        } else if (m_reader.isPresentationMl(u"cxnSp")) {
            shapes.push_back(shapeWithoutText(ShapeModel::Kind::Line));
            m_reader.skipElement();
        } else if (m_reader.name() == u"contentPart") {
            // Ink, in p: or in the Office 2010 extension namespace p14:.
            shapes.push_back(shapeWithoutText(ShapeModel::Kind::Other));
            m_reader.skipElement();
        } else if (m_reader.isMarkupCompatibility(u"AlternateContent")) {
            AlternateContentParser::read(m_reader, [&] { readShapes(shapes, depth); });
        } else {
            // The tree's own properties (p:nvGrpSpPr, p:grpSpPr), extensions.
            m_reader.skipElement();
        }
    }
}

void ShapeTreeParser::keepText(ShapeModel &shape, TextBody body)
{
    m_builder.countText(body);
    shape.text = std::move(body);
}

ShapeModel ShapeTreeParser::readAutoShape()
{
    bool placeholder = false;
    bool textBox = false;
    bool line = false;
    std::optional<TextBody> body;
    while (m_reader.readNextChild()) {
        if (m_reader.isPresentationMl(u"nvSpPr")) {
            while (m_reader.readNextChild()) {
                if (m_reader.isPresentationMl(u"cNvSpPr")) {
                    textBox = isTrue(m_reader.attribute(u"txBox"));
                    m_reader.skipElement();
                } else if (m_reader.isPresentationMl(u"nvPr")) {
                    while (m_reader.readNextChild()) {
                        placeholder = placeholder || m_reader.isPresentationMl(u"ph");
                        m_reader.skipElement();
                    }
                } else {
                    m_reader.skipElement();
                }
            }
        } else if (m_reader.isPresentationMl(u"spPr")) {
            while (m_reader.readNextChild()) {
                if (m_reader.isDrawingMl(u"prstGeom"))
                    line = isLineGeometry(m_reader.attribute(u"prst"));
                m_reader.skipElement();
            }
        } else if (m_reader.isPresentationMl(u"txBody")) {
            body = TextBodyParser::readBody(m_reader);
        } else {
            m_reader.skipElement();
        }
    }

    ShapeModel shape;
    if (placeholder) {
        shape.kind = ShapeModel::Kind::Placeholder;
    } else if (textBox) {
        shape.kind = ShapeModel::Kind::TextBox;
    } else if (line && (!body || objectModelText(*body, 0).isEmpty())) {
        // A line drawn as an autoshape has no text frame, like a connector.
        shape.kind = ShapeModel::Kind::Line;
        return shape;
    } else {
        shape.kind = ShapeModel::Kind::AutoShape;
    }
    // Every other autoshape has a text frame, empty when it holds no text.
    keepText(shape, body ? std::move(*body) : TextBodyParser::emptyBody());
    return shape;
}

ShapeModel ShapeTreeParser::readPicture()
{
    bool media = false;
    while (m_reader.readNextChild()) {
        if (m_reader.isPresentationMl(u"nvPicPr"))
            media = containsMedia();
        else
            m_reader.skipElement();
    }
    return shapeWithoutText(media ? ShapeModel::Kind::Media : ShapeModel::Kind::Picture);
}

bool ShapeTreeParser::containsMedia()
{
    // Video and audio are pictures whose non-visual properties link the
    // media: a:videoFile and friends, or p14:media in an extension.
    bool media = false;
    while (m_reader.readNextChild()) {
        const QStringView name = m_reader.name();
        if (name == u"videoFile" || name == u"audioFile" || name == u"quickTimeFile"
            || name == u"wavAudioFile" || name == u"audioCd" || name == u"media") {
            media = true;
            m_reader.skipElement();
        } else {
            media = containsMedia() || media;
        }
    }
    return media;
}

ShapeModel ShapeTreeParser::readGroup(int depth)
{
    ShapeModel group = shapeWithoutText(ShapeModel::Kind::Group);
    if (DeckBuilder::readsMembersAt(depth))
        readShapes(group.children, depth);
    else
        m_reader.skipElement();
    return group;
}

ShapeModel ShapeTreeParser::readGraphicFrame()
{
    ShapeModel frame;
    while (m_reader.readNextChild()) {
        if (!m_reader.isDrawingMl(u"graphic")) {
            m_reader.skipElement();
            continue;
        }
        while (m_reader.readNextChild()) {
            if (!m_reader.isDrawingMl(u"graphicData")) {
                m_reader.skipElement();
                continue;
            }
            switch (ooxml::graphicKindOf(m_reader.attribute(u"uri"))) {
            case ooxml::GraphicKind::Table:
                frame.kind = ShapeModel::Kind::Table;
                readTable(frame);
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
            m_reader.skipElement();
        }
    }
    return frame;
}

void ShapeTreeParser::readTable(ShapeModel &table)
{
    // Cells become the table's members, placed on the grid, so that they
    // can be drawn and read in rows.
    while (m_reader.readNextChild()) {
        if (!m_reader.isDrawingMl(u"tbl")) {
            m_reader.skipElement();
            continue;
        }
        std::vector<double> columnWidths;
        double rowTop = 0;
        while (m_reader.readNextChild()) {
            if (m_reader.isDrawingMl(u"tblGrid")) {
                while (m_reader.readNextChild()) {
                    if (m_reader.isDrawingMl(u"gridCol"))
                        columnWidths.push_back(emuOf(m_reader.attribute(u"w")));
                    m_reader.skipElement();
                }
                continue;
            }
            if (!m_reader.isDrawingMl(u"tr")) {
                m_reader.skipElement();
                continue;
            }
            // Rows of no height still follow each other.
            const double rowHeight = std::max(emuOf(m_reader.attribute(u"h")), 1.0);
            double cellLeft = 0;
            std::size_t column = 0;
            while (m_reader.readNextChild()) {
                if (!m_reader.isDrawingMl(u"tc")) {
                    m_reader.skipElement();
                    continue;
                }
                const double width = column < columnWidths.size() ? columnWidths[column] : 1.0;
                const QRectF cellAnchor(cellLeft, rowTop, width, rowHeight);
                cellLeft += std::max(width, 1.0);
                ++column;
                // A cell covered by a merge repeats nothing of its own.
                if (isTrue(m_reader.attribute(u"hMerge")) || isTrue(m_reader.attribute(u"vMerge"))) {
                    m_reader.skipElement();
                    continue;
                }
                m_builder.countShape();
                ShapeModel cell = shapeWithoutText(ShapeModel::Kind::TextBox);
                cell.anchor = cellAnchor;
                while (m_reader.readNextChild()) {
                    if (m_reader.isDrawingMl(u"txBody"))
                        keepText(cell, TextBodyParser::readBody(m_reader));
                    else
                        m_reader.skipElement();
                }
                table.children.push_back(std::move(cell));
            }
            rowTop += rowHeight;
        }
    }
}

} // namespace calvenne
