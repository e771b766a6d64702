/*
 * Reads a slide, layout or master part into a SheetPart, and separately reads a master's text
 * styles and colour map. parse checks the root element against the kind, then walks the common
 * slide data. The background goes through readBackground, and the shape tree and ActiveX controls
 * go through ShapeTreeParser with the caller's context. For layouts and masters, that context's
 * ownPlaceholders points at the sheet's placeholder set during the walk. A colour map or override
 * is built from the element's attributes through colourMapOf.
 */
#include "SheetParser.h"

#include "DrawingColour.h"
#include "DrawingContext.h"
#include "FillParser.h"
#include "PartXmlReader.h"
#include "ShapePropsParser.h"
#include "ShapeTreeParser.h"
#include "TextPropsParser.h"

namespace calvenne::pptx {

namespace {

// The local name the root element must have for each kind; the empty view after the switch is only
// reached for a value outside the enum.
QStringView rootNameOf(SheetParser::Kind kind)
{
    switch (kind) {
    case SheetParser::Kind::Slide: return u"sld";
    case SheetParser::Kind::Layout: return u"sldLayout";
    case SheetParser::Kind::Master: return u"sldMaster";
    }
    return {};
}

QString kindName(SheetParser::Kind kind)
{
    switch (kind) {
    case SheetParser::Kind::Slide: return QStringLiteral("a slide");
    case SheetParser::Kind::Layout: return QStringLiteral("a slide layout");
    case SheetParser::Kind::Master: return QStringLiteral("a slide master");
    }
    return {};
}

ColourMapOverride readColourMap(const drawingml::PartXmlReader &reader)
{
    return colourMapOf([&](QStringView name) { return reader.attribute(name); });
}

} // namespace

std::optional<deck::Fill> SheetParser::readBackground(drawingml::PartXmlReader &reader,
                                                      DrawingContext &context)
{
    std::optional<deck::Fill> fill;
    // Inside bgPr the first fill child wins; later fills are read and dropped, and other children
    // are skipped. A bgRef assigns the fill outright, so it replaces a fill from an earlier bgPr.
    while (reader.readNextChild()) {
        if (reader.isPresentationMl(u"bgPr")) {
            while (reader.readNextChild()) {
                if (auto read = FillParser::readIfFill(reader, context); read && !fill)
                    fill = std::move(read);
                else if (!read)
                    reader.skipElement();
            }
        } else if (reader.isPresentationMl(u"bgRef")) {
            bool ok = false;
            const int index = reader.attribute(u"idx").toInt(&ok);
            const auto colour = DrawingColourParser::readChildColour(reader);
            // An idx that is not an integer leaves the fill as it was.
            if (ok)
                fill = ShapePropsParser::themeFill(index, colour, context);
        } else {
            reader.skipElement();
        }
    }
    return fill;
}

SheetPart SheetParser::parse(const QByteArray &xml, const QString &partName, Kind kind,
                             ShapeTreeContext &context)
{
    drawingml::PartXmlReader reader(xml, partName);
    reader.readRootElement();
    if (!reader.isPresentationMl(rootNameOf(kind)))
        reader.fail(QStringLiteral("is not %1").arg(kindName(kind)));

    SheetPart sheet;
    const QString showMasterShapes = reader.attribute(u"showMasterSp");
    // An absent attribute means the master's shapes show; otherwise only 1 or true show them, and
    // 0, false or any other value hide them.
    sheet.showMasterShapes =
        showMasterShapes.isEmpty() || showMasterShapes == u"1" || showMasterShapes == u"true";
    // Layouts and masters collect their placeholders into this sheet's set through the context; a
    // slide keeps none.
    context.ownPlaceholders = kind == Kind::Slide ? nullptr : &sheet.placeholders;
    while (reader.readNextChild()) {
        if (reader.isPresentationMl(u"cSld")) {
            while (reader.readNextChild()) {
                if (reader.isPresentationMl(u"bg"))
                    sheet.background = readBackground(reader, context.drawing);
                else if (reader.isPresentationMl(u"spTree"))
                    ShapeTreeParser(reader, context).readShapes(sheet.shapes);
                else if (reader.isPresentationMl(u"controls"))
                    // ActiveX controls show the picture saved of them, over
                    // the slide's shapes.
                    ShapeTreeParser(reader, context).readShapes(sheet.shapes);
                else
                    reader.skipElement();
            }
        } else if (reader.isPresentationMl(u"clrMap")) {
            sheet.colourMap = readColourMap(reader);
            // colourMapOf reads only attributes, so the element is skipped afterwards to move the
            // reader past its content.
            reader.skipElement();
        } else if (reader.isPresentationMl(u"clrMapOvr")) {
            while (reader.readNextChild()) {
                // Only an overriding mapping changes the sheet's map; any other child leaves the
                // default-constructed override.
                if (reader.isDrawingMl(u"overrideClrMapping"))
                    sheet.colourMap = readColourMap(reader);
                reader.skipElement();
            }
        } else {
            reader.skipElement();
        }
    }
    // The pointer aimed at a local that is about to be returned, so it is cleared before the
    // context outlives that local.
    context.ownPlaceholders = nullptr;
    return sheet;
}

MasterStyles SheetParser::readMasterStyles(const QByteArray &xml, const QString &partName,
                                           DrawingContext &context)
{
    drawingml::PartXmlReader reader(xml, partName);
    reader.readRootElement();
    MasterStyles styles;
    if (!reader.isPresentationMl(u"sldMaster"))
        reader.fail(QStringLiteral("is not a slide master"));
    while (reader.readNextChild()) {
        if (reader.isPresentationMl(u"clrMap")) {
            // The master's clrMap attributes are applied over defaultColourMap().
            styles.colourMap = overridden(defaultColourMap(), readColourMap(reader));
            reader.skipElement();
        } else if (reader.isPresentationMl(u"txStyles")) {
            while (reader.readNextChild()) {
                // titleStyle, bodyStyle and otherStyle fill slots 0, 1 and 2 of textStyles; any
                // other child is skipped.
                const int index = reader.isPresentationMl(u"titleStyle")   ? 0
                                  : reader.isPresentationMl(u"bodyStyle")  ? 1
                                  : reader.isPresentationMl(u"otherStyle") ? 2
                                                                           : -1;
                if (index < 0) {
                    reader.skipElement();
                    continue;
                }
                // When no list style comes back, the slot keeps its default-constructed levels.
                if (auto levels = TextPropsParser::readListStyle(reader, context))
                    styles.textStyles[std::size_t(index)] = *levels;
            }
        } else {
            reader.skipElement();
        }
    }
    return styles;
}

} // namespace calvenne::pptx
