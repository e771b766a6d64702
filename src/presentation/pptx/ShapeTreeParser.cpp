/*
 * Walks a shape tree and turns each member into a deck::ShapeModel, recursing through groups,
 * alternate content and controls. readShapes loops over children, and readMember dispatches each
 * child by element name and counts real shapes with the builder. For an autoshape, its own
 * properties are merged over the shape style's and then over the placeholder parent's, and its
 * text levels are inherited. When the context has ownPlaceholders, placeholders are recorded for
 * inheritance instead of drawn. The context also carries the current group fill and callbacks that
 * supply diagram, chart and legacy-picture content.
 */
#include "ShapeTreeParser.h"

#include "AlternateContentParser.h"
#include "DeckBuilder.h"
#include "DrawingContext.h"
#include "DrawingUnits.h"
#include "FillParser.h"
#include "ObjectModelText.h"
#include "OoxmlNames.h"
#include "PartXmlReader.h"
#include "Placeholders.h"
#include "ShapeText.h"
#include "TableParser.h"
#include "TextBases.h"
#include "TurnedBox.h"

#include <cmath>
#include <functional>

namespace calvenne::pptx {

namespace {

// Preset geometries that draw a line; such a shape cannot hold text.
bool isLineGeometry(QStringView preset)
{
    // Prefix matches cover the numbered connector variants, such as bentConnector3 or
    // curvedConnector5.
    return preset == u"line" || preset == u"lineInv" || preset.startsWith(u"straightConnector")
           || preset.startsWith(u"bentConnector") || preset.startsWith(u"curvedConnector");
}

// subTitle becomes CentreBody. Any other type goes through textClassOf, and only the Body class
// maps to Body.
deck::TextType textTypeOf(const QString &placeholderType)
{
    if (placeholderType == u"ctrTitle")
        return deck::TextType::CentreTitle;
    if (placeholderType == u"title")
        return deck::TextType::Title;
    if (placeholderType == u"subTitle")
        return deck::TextType::CentreBody;
    if (textClassOf(placeholderType) == TextClass::Body)
        return deck::TextType::Body;
    return deck::TextType::Other;
}

// Transform, geometry and fill replace the shape's values only when set, but the outline is always
// assigned from the LineProps.
void applyProps(deck::ShapeModel &shape, const ShapeProps &props)
{
    if (props.transform)
        placeShape(shape, *props.transform);
    if (props.geometry)
        shape.geometry = *props.geometry;
    if (props.fill)
        shape.fill = *props.fill;
    shape.line = props.line.line();
}

} // namespace

void placeShape(deck::ShapeModel &shape, const Transform &transform)
{
    // The rotation is normalised into [0, 360): -90 becomes 270, and 450 becomes 90.
    double rotation = std::fmod(transform.rotation, 360.0);
    if (rotation < 0)
        rotation += 360.0;
    shape.rotation = rotation;
    shape.anchor = deck::swappedForTurn(transform.box, rotation);
    shape.flipH = transform.flipH;
    shape.flipV = transform.flipV;
}

void ShapeTreeParser::readShapes(std::vector<deck::ShapeModel> &shapes, int depth)
{
    while (m_reader.readNextChild())
        readMember(shapes, depth);
}

void ShapeTreeParser::readMember(std::vector<deck::ShapeModel> &shapes, int depth)
{
    // Counting happens before dispatch. contentPart is matched by local name alone, so both of its
    // namespaces count.
    const bool isShape = m_reader.isShapeMl(u"sp") || m_reader.isShapeMl(u"pic")
                         || m_reader.isShapeMl(u"grpSp") || m_reader.isShapeMl(u"graphicFrame")
                         || m_reader.isShapeMl(u"cxnSp") || m_reader.name() == u"contentPart";
    if (isShape)
        m_context.builder.countShape();
    deck::ShapeModel shape;
    if (m_reader.isShapeMl(u"sp")) {
        // readAutoShape pushes its own results because it may add none (a recorded placeholder),
        // one shape, or two.
        readAutoShape(shapes);
    } else if (m_reader.isShapeMl(u"pic")) {
        readPicture(shape);
        shapes.push_back(std::move(shape));
    } else if (m_reader.isShapeMl(u"grpSp")) {
        // Members of the group are read one level deeper, so DeckBuilder can limit nesting.
        readGroup(shape, depth + 1);
        shapes.push_back(std::move(shape));
    } else if (m_reader.isShapeMl(u"graphicFrame")) {
        readGraphicFrame(shape);
        shapes.push_back(std::move(shape));
    } else if (m_reader.isShapeMl(u"cxnSp")) {
        readConnector(shape);
        shapes.push_back(std::move(shape));
    } else if (m_reader.name() == u"contentPart") {
        // Ink, in p: or in the Office 2010 extension namespace p14:.
        shape.kind = deck::ShapeModel::Kind::Other;
        shapes.push_back(std::move(shape));
        // Ink is kept as an empty Other shape, and its content is skipped unread.
        m_reader.skipElement();
    } else if (m_reader.isMarkupCompatibility(u"AlternateContent")) {
        // The callback reads the alternate content's children as members of this same list, at
        // this same depth.
        AlternateContentParser::read(m_reader, [&] { readShapes(shapes, depth); });
    } else if (m_reader.isShapeMl(u"control")) {
        // An ActiveX control: its p:pic, when it has one, is its picture.
        readShapes(shapes, depth);
    } else {
        // The tree's own properties (p:nvGrpSpPr, p:grpSpPr), extensions.
        m_reader.skipElement();
    }
}

// Every branch either reads an element to its end or hands it to containsMedia, which consumes it.
// So the reader always leaves each child closed.
ShapeTreeParser::NonVisual ShapeTreeParser::readNonVisual()
{
    // p:nvSpPr, p:nvPicPr, p:nvCxnSpPr, p:nvGrpSpPr, p:nvGraphicFramePr.
    NonVisual nonVisual;
    while (m_reader.readNextChild()) {
        if (m_reader.isShapeMl(u"cNvPr")) {
            nonVisual.hidden = isTrue(m_reader.attribute(u"hidden"));
            // containsMedia() comes first in the expression so that it always runs and consumes
            // the children. With the order reversed, short-circuiting would leave them unread once
            // media was already true.
            nonVisual.media = containsMedia() || nonVisual.media;
        } else if (m_reader.isShapeMl(u"cNvSpPr")) {
            nonVisual.textBox = isTrue(m_reader.attribute(u"txBox"));
            nonVisual.media = containsMedia() || nonVisual.media;
        } else if (m_reader.isShapeMl(u"nvPr")) {
            while (m_reader.readNextChild()) {
                // Only the first p:ph is taken. A later one falls to the media scan below, which
                // consumes it.
                if (m_reader.isShapeMl(u"ph") && !nonVisual.placeholder) {
                    Placeholder placeholder;
                    placeholder.type = m_reader.attribute(u"type");
                    // A placeholder without a type counts as obj.
                    if (placeholder.type.isEmpty())
                        placeholder.type = QStringLiteral("obj");
                    bool ok = false;
                    // An absent or non-numeric idx leaves the index unset rather than zero.
                    const qint64 index = m_reader.attribute(u"idx").toLongLong(&ok);
                    if (ok)
                        placeholder.index = index;
                    nonVisual.placeholder = placeholder;
                    m_reader.skipElement();
                } else {
                    // Video and audio are pictures whose non-visual
                    // properties link the media.
                    const QStringView name = m_reader.name();
                    if (name == u"videoFile" || name == u"audioFile" || name == u"quickTimeFile"
                        || name == u"wavAudioFile" || name == u"audioCd") {
                        nonVisual.media = true;
                        m_reader.skipElement();
                    } else {
                        nonVisual.media = containsMedia() || nonVisual.media;
                    }
                }
            }
        } else {
            nonVisual.media = containsMedia() || nonVisual.media;
        }
    }
    return nonVisual;
}

// The search descends recursively into every child that is not a media element, so it reads the
// current element to its end and returns true if any descendant names media.
bool ShapeTreeParser::containsMedia()
{
    // p14:media in an extension, at any depth.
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

// A layout placeholder matching both type and index wins. Otherwise the master is searched by type
// alone, after masterTypeOf maps the type.
const PlaceholderInfo *ShapeTreeParser::parentOf(const Placeholder &placeholder) const
{
    if (m_context.layoutPlaceholders) {
        if (const PlaceholderInfo *found =
                m_context.layoutPlaceholders->forSlide(placeholder.type, placeholder.index))
            return found;
    }
    if (m_context.masterPlaceholders)
        return m_context.masterPlaceholders->forType(masterTypeOf(placeholder.type));
    return nullptr;
}

void ShapeTreeParser::keepText(deck::ShapeModel &shape, deck::TextBody body)
{
    // The builder sees the body before it is moved into the shape.
    m_context.builder.keepText(body);
    shape.text = std::move(body);
}

void ShapeTreeParser::readAutoShape(std::vector<deck::ShapeModel> &shapes)
{
    NonVisual nonVisual;
    ShapeProps own;
    std::optional<ShapeStyle> style;
    std::optional<TextBodyParser::Result> text;
    std::optional<Transform> textBox;
    while (m_reader.readNextChild()) {
        if (m_reader.isShapeMl(u"txXfrm"))
            textBox = ShapePropsParser::readTransform(m_reader);
        else if (m_reader.isShapeMl(u"nvSpPr"))
            nonVisual = readNonVisual();
        else if (m_reader.isShapeMl(u"spPr"))
            own = ShapePropsParser::read(m_reader, m_context.drawing);
        else if (m_reader.isShapeMl(u"style"))
            style = ShapePropsParser::readStyle(m_reader, m_context.drawing);
        else if (m_reader.isShapeMl(u"txBody"))
            text = TextBodyParser::read(m_reader, m_context.drawing, m_context.slideNumber);
        else
            m_reader.skipElement();
    }

    const PlaceholderInfo *parent =
        nonVisual.placeholder ? parentOf(*nonVisual.placeholder) : nullptr;
    // Whether the shape is a line depends only on its own geometry, never on an inherited one.
    const bool line = own.geometry && isLineGeometry(own.geometry->preset);
    ShapeProps props = own;
    // The style is merged before the parent, so the style's fill and outline win over a
    // placeholder's.
    if (style)
        props.inheritFrom(style->shapeProps());
    if (parent)
        props.inheritFrom(parent->shape);

    // Kept as a lambda so the inheritance is built only when it is needed: for recorded
    // placeholders and for shapes with text.
    const auto inherited = [&] {
        // The base levels are the parent's if there is one, otherwise the base for the
        // placeholder's text class, otherwise the base for plain shapes. belowModel follows the
        // same choice.
        const deck::ListStyle &below =
            parent ? parent->levels
            : nonVisual.placeholder
                ? m_context.textBases.forPlaceholder(textClassOf(nonVisual.placeholder->type))
                : m_context.textBases.shapes;
        const auto &belowModel =
            parent ? parent->modelLevels
            : nonVisual.placeholder
                ? m_context.textBases
                      .modelPlaceholders[std::size_t(textClassOf(nonVisual.placeholder->type))]
                : m_context.textBases.modelShapes;
        std::optional<deck::TextStyleLevel> font;
        if (style)
            font = style->font;
        return inheritText(text ? text->bodyProps : BodyProps{},
                           text ? text->listStyle : std::nullopt, font,
                           parent ? &parent->body : nullptr, below, belowModel);
    };

    // Here the tree belongs to a layout or master. The placeholder is stored with its merged props
    // and inherited text, and it returns without adding a shape.
    if (nonVisual.placeholder && m_context.ownPlaceholders) {
        // A layout's or master's placeholder: not drawn, but inherited.
        InheritedText kept = inherited();
        PlaceholderInfo info;
        info.type = nonVisual.placeholder->type;
        info.index = nonVisual.placeholder->index;
        info.shape = std::move(props);
        info.body = std::move(kept.body);
        info.levels = std::move(kept.levels);
        info.modelLevels = std::move(kept.modelLevels);
        m_context.ownPlaceholders->add(std::move(info));
        return;
    }

    deck::ShapeModel shape;
    shape.hidden = nonVisual.hidden;
    applyProps(shape, props);
    if (nonVisual.placeholder) {
        shape.kind = deck::ShapeModel::Kind::Placeholder;
    } else if (nonVisual.textBox) {
        shape.kind = deck::ShapeModel::Kind::TextBox;
    } else if (line && (!text || objectModelText(text->body, 0).isEmpty())) {
        // A line drawn as an autoshape has no text frame, like a connector.
        shape.kind = deck::ShapeModel::Kind::Line;
        // A line geometry whose text is absent, or empty as objectModelText flattens it, gets no
        // text frame at all.
        shapes.push_back(std::move(shape));
        return;
    } else {
        shape.kind = deck::ShapeModel::Kind::AutoShape;
    }
    // Every other autoshape has a text frame, empty when it holds no text.
    if (!text) {
        // A shape without a txBody still carries an empty frame, which the builder also keeps.
        keepText(shape, TextBodyParser::emptyBody());
        shapes.push_back(std::move(shape));
        return;
    }
    deck::TextBody body = finishTextBody(std::move(text->body), inherited());
    // Only placeholders get a text type; other shapes keep the body's default.
    if (nonVisual.placeholder)
        body.type = textTypeOf(nonVisual.placeholder->type);
    if (!textBox) {
        keepText(shape, std::move(body));
        shapes.push_back(std::move(shape));
        return;
    }
    // A SmartArt shape may set its text in a box of its own, turned from
    // the shape's turn: the text is then a shape over it.
    deck::ShapeModel textShape;
    textShape.kind = deck::ShapeModel::Kind::TextBox;
    textShape.hidden = shape.hidden;
    // The txXfrm turn is relative to the shape: a shape turned 30 with a text box at 10 places the
    // text at 40.
    if (props.transform)
        textBox->rotation += props.transform->rotation;
    placeShape(textShape, *textBox);
    // The separate text box is a second shape, so it is counted again.
    m_context.builder.countShape();
    keepText(textShape, std::move(body));
    // The shape is pushed before its text box, so the text box follows it in order.
    shapes.push_back(std::move(shape));
    shapes.push_back(std::move(textShape));
}

void ShapeTreeParser::readPicture(deck::ShapeModel &shape)
{
    NonVisual nonVisual;
    ShapeProps own;
    std::optional<ShapeStyle> style;
    FillParser::Blip blip;
    // A Mac program wraps the blipFill itself in mc:AlternateContent (a PDF
    // for those that read one, a bitmap for the rest).
    const std::function<void()> readChildren = [&] {
        while (m_reader.readNextChild()) {
            if (m_reader.isShapeMl(u"nvPicPr"))
                nonVisual = readNonVisual();
            else if (m_reader.isShapeMl(u"blipFill"))
                blip = FillParser::readBlip(m_reader, m_context.drawing);
            else if (m_reader.isShapeMl(u"spPr"))
                own = ShapePropsParser::read(m_reader, m_context.drawing);
            else if (m_reader.isShapeMl(u"style"))
                style = ShapePropsParser::readStyle(m_reader, m_context.drawing);
            else if (m_reader.isMarkupCompatibility(u"AlternateContent"))
                AlternateContentParser::read(m_reader, readChildren);
            else
                m_reader.skipElement();
        }
    };
    // readChildren is a std::function so it can name itself and recurse into mc:AlternateContent,
    // reading that content's children as the picture's own.
    readChildren();
    ShapeProps props = own;
    if (style)
        props.inheritFrom(style->shapeProps());
    // A picture put into a picture placeholder stands where it does.
    if (nonVisual.placeholder) {
        // Only the placeholder's transform is inherited, and only when the picture sets none of
        // its own. Geometry and fill are not inherited.
        if (const PlaceholderInfo *parent = parentOf(*nonVisual.placeholder);
            parent && !props.transform)
            props.transform = parent->shape.transform;
    }
    // Any media found in the non-visual properties makes the picture a Media shape.
    shape.kind = nonVisual.media ? deck::ShapeModel::Kind::Media : deck::ShapeModel::Kind::Picture;
    shape.hidden = nonVisual.hidden;
    applyProps(shape, props);
    shape.picture = blip.picture;
    shape.crop = blip.crop;
    shape.pictureOpacity = blip.opacity;
}

// Connectors take no placeholder parent, only their own properties over the shape style.
void ShapeTreeParser::readConnector(deck::ShapeModel &shape)
{
    NonVisual nonVisual;
    ShapeProps props;
    std::optional<ShapeStyle> style;
    while (m_reader.readNextChild()) {
        if (m_reader.isShapeMl(u"nvCxnSpPr"))
            nonVisual = readNonVisual();
        else if (m_reader.isShapeMl(u"spPr"))
            props = ShapePropsParser::read(m_reader, m_context.drawing);
        else if (m_reader.isShapeMl(u"style"))
            style = ShapePropsParser::readStyle(m_reader, m_context.drawing);
        else
            m_reader.skipElement();
    }
    if (style)
        props.inheritFrom(style->shapeProps());
    shape.kind = deck::ShapeModel::Kind::Line;
    shape.hidden = nonVisual.hidden;
    applyProps(shape, props);
    // A connector is a line: never filled.
    shape.fill = deck::Fill{};
}

void ShapeTreeParser::readGroup(deck::ShapeModel &group, int depth)
{
    group.kind = deck::ShapeModel::Kind::Group;
    // A group nested too deep is skipped whole. It stays an empty Group with default placement,
    // which the caller still pushes.
    if (!deck::DeckBuilder::readsMembersAt(depth)) {
        m_reader.skipElement();
        return;
    }
    const deck::Fill *outerFill = m_context.drawing.groupFill;
    std::optional<deck::Fill> fill;
    while (m_reader.readNextChild()) {
        if (m_reader.isShapeMl(u"nvGrpSpPr")) {
            group.hidden = readNonVisual().hidden;
        } else if (m_reader.isShapeMl(u"grpSpPr")) {
            const ShapeProps props = ShapePropsParser::read(m_reader, m_context.drawing);
            if (props.transform) {
                placeShape(group, *props.transform);
                group.childSpace = props.transform->childSpace;
            }
            fill = props.fill;
            // Members read after grpSpPr see this group's fill, or the outer group's fill when
            // this group sets none. Members before grpSpPr see the outer one.
            m_context.drawing.groupFill = fill ? &*fill : outerFill;
        } else {
            // Every other child, including nested shapes, is read as a member of the group.
            readMember(group.children, depth);
        }
    }
    // The pointer refers to the local fill, so the outer value is restored before fill goes out of
    // scope.
    m_context.drawing.groupFill = outerFill;
}

void ShapeTreeParser::readGraphicFrame(deck::ShapeModel &frame)
{
    frame.kind = deck::ShapeModel::Kind::Other;
    while (m_reader.readNextChild()) {
        if (m_reader.isShapeMl(u"nvGraphicFramePr")) {
            frame.hidden = readNonVisual().hidden;
            continue;
        }
        // The frame's placement is read when p:xfrm comes before a:graphic. Diagrams and charts
        // size their members from it.
        if (m_reader.isShapeMl(u"xfrm")) {
            placeShape(frame, ShapePropsParser::readTransform(m_reader));
            continue;
        }
        if (!m_reader.isDrawingMl(u"graphic")) {
            m_reader.skipElement();
            continue;
        }
        while (m_reader.readNextChild()) {
            if (!m_reader.isDrawingMl(u"graphicData")) {
                m_reader.skipElement();
                continue;
            }
            // Each kind's reader consumes a:graphicData itself, hence continue. Only Other falls
            // through to the skip.
            switch (ooxml::graphicKindOf(m_reader.attribute(u"uri"))) {
            case ooxml::GraphicKind::Table:
                frame.kind = deck::ShapeModel::Kind::Table;
                TableParser(m_reader, m_context).read(frame);
                continue; // consumed a:graphicData
            case ooxml::GraphicKind::Chart:
                frame.kind = deck::ShapeModel::Kind::Chart;
                readChart(frame);
                continue; // consumed a:graphicData
            case ooxml::GraphicKind::OleObject: {
                frame.kind = deck::ShapeModel::Kind::OleObject;
                QString shapeId;
                readOleObject(frame, shapeId);
                // The legacy drawing is consulted only when no saved picture was found, a shape id
                // exists, and a lookup is set.
                if (frame.picture < 0 && !shapeId.isEmpty() && m_context.legacyPicture)
                    frame.picture = m_context.legacyPicture(shapeId);
                continue; // consumed a:graphicData
            }
            case ooxml::GraphicKind::Diagram:
                // SmartArt: the shapes it was last drawn as, in a part of
                // their own, are the frame's members; its text is not the
                // object model's.
                frame.kind = deck::ShapeModel::Kind::Other;
                readDiagram(frame);
                continue; // consumed a:graphicData
            case ooxml::GraphicKind::Other: frame.kind = deck::ShapeModel::Kind::Other; break;
            }
            m_reader.skipElement();
        }
    }
}

void ShapeTreeParser::readDiagram(deck::ShapeModel &frame)
{
    QString dataId;
    while (m_reader.readNextChild()) {
        // The data relationship is taken from the dm attribute of relIds, whatever its namespace.
        if (m_reader.name() == u"relIds")
            dataId = m_reader.relationshipAttribute(u"dm");
        m_reader.skipElement();
    }
    // Without a data id or a lookup callback, the frame stays an Other shape with no members.
    if (dataId.isEmpty() || !m_context.diagramShapes)
        return;
    frame.children = m_context.diagramShapes(dataId);
    // The drawing places its shapes from the frame's corner, in EMU.
    const QRectF box = deck::swappedForTurn(frame.anchor, frame.rotation);
    // childSpace spans the frame's size from the origin, so the members' coordinates measured from
    // the frame's corner map onto its box.
    frame.childSpace = QRectF(QPointF(0, 0), box.size());
}

void ShapeTreeParser::readChart(deck::ShapeModel &frame)
{
    QString chartId;
    while (m_reader.readNextChild()) {
        // Only the first chart element's relationship id is used.
        if (m_reader.name() == u"chart" && chartId.isEmpty())
            chartId = m_reader.relationshipAttribute(u"id");
        m_reader.skipElement();
    }
    if (chartId.isEmpty() || !m_context.chartShapes)
        return;
    // The chart's shapes stand in EMU from the frame's corner.
    const QRectF box = deck::swappedForTurn(frame.anchor, frame.rotation);
    // The chart callback receives the frame's size so it can lay out its shapes within it.
    frame.children = m_context.chartShapes(chartId, box.size());
    frame.childSpace = QRectF(QPointF(0, 0), box.size());
}

void ShapeTreeParser::readOleObject(deck::ShapeModel &frame, QString &shapeId)
{
    // An embedded object shows the picture the program saved of it
    // (p:oleObj's p:pic), in whichever branch of alternate content has one;
    // older programs keep it in the legacy drawing, by the object's shape id.
    while (m_reader.readNextChild()) {
        // The first p:oleObj spid is kept. The element is still descended into, through the else
        // branch.
        if (m_reader.isShapeMl(u"oleObj") && shapeId.isEmpty())
            shapeId = m_reader.attribute(u"spid");
        // Only the first picture found is kept. Every other element is searched recursively, which
        // also consumes it.
        if (m_reader.isShapeMl(u"blipFill") && frame.picture < 0)
            frame.picture = FillParser::readBlip(m_reader, m_context.drawing).picture;
        else
            readOleObject(frame, shapeId);
    }
}

} // namespace calvenne::pptx
