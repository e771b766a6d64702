/*
 * Reads the DrawingML property elements of a shape into Transform, ShapeProps and ShapeStyle
 * values, and turns a shape style's numbered theme references into fills and outlines. read walks
 * the children of a properties element and passes each one on: a:xfrm to readTransform, geometry
 * to readPresetGeometry or the custom shape definition reader, a:ln to LineParser, and any other
 * element to FillParser. readStyle resolves fillRef and lnRef through themeFill and themeLine.
 * Those two replace the theme style's placeholder colour with the reference's own colour, using
 * the context's colour table. ShapeProps::inheritFrom then merges sources field by field, and the
 * first source set wins.
 */
#include "ShapePropsParser.h"

#include "ColourTable.h"
#include "DrawingColour.h"
#include "DrawingContext.h"
#include "DrawingUnits.h"
#include "FillParser.h"
#include "PartXmlReader.h"
#include "ShapeDefinitionParser.h"
#include "Theme.h"

namespace calvenne::pptx {

namespace {

// Preset geometries set a few adjust values; more are not a program's.
constexpr std::size_t kMaxAdjustValues = 16;

// Both coordinates go through emuOf. Only attributes are read, so the element stays open for the
// caller to skip.
QPointF pointOf(const drawingml::PartXmlReader &reader, QStringView x, QStringView y)
{
    return QPointF(emuOf(reader.attribute(x)), emuOf(reader.attribute(y)));
}

QSizeF sizeOf(const drawingml::PartXmlReader &reader)
{
    // A negative extent is clamped to zero, so a box never has a negative size; cx="-500" gives a
    // width of 0.
    return QSizeF(std::max(0.0, emuOf(reader.attribute(u"cx"))),
                  std::max(0.0, emuOf(reader.attribute(u"cy"))));
}

// A style's fill or outline with the placeholder colour made the
// reference's colour.
deck::Fill styledFill(deck::Fill fill, const std::optional<DrawingColour> &colour,
                      ColourTable &colours)
{
    // With no reference colour, the theme style is returned unchanged, placeholder colours
    // included.
    if (!colour)
        return fill;
    const auto replace = [&](deck::ColourRef &ref, double &opacity) {
        // Only a slot that is still waiting for the placeholder colour is replaced. A fixed colour
        // in the theme style keeps both its value and its opacity.
        if (!ColourTable::isWaiting(ref))
            return;
        const ColourTable::Use use = colours.withPlaceholder(ref, *colour);
        ref = use.ref;
        // The opacity is taken from the colour table only when the slot has really been resolved.
        // A slot that is still waiting keeps the fill's existing opacity.
        if (!ColourTable::isWaiting(ref))
            opacity = use.alpha;
    };
    replace(fill.colour, fill.opacity);
    replace(fill.colour2, fill.opacity2);
    return fill;
}

} // namespace

// Each optional is copied only when this one is unset. Merging own props with the style first and
// the placeholder second therefore gives the order own, then style, then placeholder. The outline
// merges by LineProps' own rule.
void ShapeProps::inheritFrom(const ShapeProps &below)
{
    if (!transform)
        transform = below.transform;
    if (!geometry)
        geometry = below.geometry;
    if (!fill)
        fill = below.fill;
    line.inheritFrom(below.line);
}

// Only fill and outline carry over as shape properties. The style's font is used separately, for
// text.
ShapeProps ShapeStyle::shapeProps() const
{
    ShapeProps props;
    props.fill = fill;
    props.line = line;
    return props;
}

// Rotation and flips come from attributes of the element itself; offset and extent come from its
// children. A missing child leaves a zero point or size, so an a:xfrm without a:off places the box
// at the origin.
Transform ShapePropsParser::readTransform(drawingml::PartXmlReader &reader)
{
    Transform transform;
    transform.rotation = degreesOf(reader.attribute(u"rot"));
    transform.flipH = isTrue(reader.attribute(u"flipH"));
    transform.flipV = isTrue(reader.attribute(u"flipV"));
    QPointF offset, childOffset;
    QSizeF extent, childExtent;
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"off"))
            offset = pointOf(reader, u"x", u"y");
        else if (reader.isDrawingMl(u"ext"))
            extent = sizeOf(reader);
        else if (reader.isDrawingMl(u"chOff"))
            childOffset = pointOf(reader, u"x", u"y");
        else if (reader.isDrawingMl(u"chExt"))
            childExtent = sizeOf(reader);
        // Every child, read or not, is skipped to its end, so the next readNextChild moves to its
        // sibling.
        reader.skipElement();
    }
    transform.box = QRectF(offset, extent);
    // Without chOff and chExt, childSpace stays a zero rectangle at the origin.
    transform.childSpace = QRectF(childOffset, childExtent);
    return transform;
}

deck::Geometry ShapePropsParser::readPresetGeometry(drawingml::PartXmlReader &reader)
{
    deck::Geometry geometry;
    geometry.preset = reader.attribute(u"prst");
    while (reader.readNextChild()) {
        if (!reader.isDrawingMl(u"avLst")) {
            reader.skipElement();
            continue;
        }
        while (reader.readNextChild()) {
            // Only a:gd guides inside a:avLst are kept, in file order, each as its raw name and
            // formula strings. The guide after the sixteenth and all later ones are dropped.
            if (reader.isDrawingMl(u"gd") && geometry.presetAdjust.size() < kMaxAdjustValues)
                geometry.presetAdjust.push_back(
                    {reader.attribute(u"name"), reader.attribute(u"fmla")});
            reader.skipElement();
        }
    }
    return geometry;
}

// A repeated element replaces the earlier value, so the last one wins. a:ln is tested before
// FillParser so that an outline is never taken as a fill.
ShapeProps ShapePropsParser::read(drawingml::PartXmlReader &reader, DrawingContext &context)
{
    ShapeProps props;
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"xfrm")) {
            props.transform = readTransform(reader);
        } else if (reader.isDrawingMl(u"prstGeom")) {
            props.geometry = readPresetGeometry(reader);
        } else if (reader.isDrawingMl(u"custGeom")) {
            deck::Geometry geometry;
            geometry.custom =
                std::make_shared<const deck::ShapeDefinition>(readShapeDefinition(reader));
            props.geometry = std::move(geometry);
        } else if (reader.isDrawingMl(u"ln")) {
            props.line = LineParser::read(reader, context);
        } else if (auto fill = FillParser::readIfFill(reader, context)) {
            props.fill = std::move(fill);
        } else {
            // Reached when readIfFill yields nothing; the element is then still unread and is
            // skipped here.
            reader.skipElement();
        }
    }
    return props;
}

// Numbers map by offset: 1003 picks backgroundFillStyles[2], 2 picks fillStyles[1], and 0 gives an
// empty Fill. A number out of range, or a negative one, gives nothing. For example, 500 with three
// fill styles gives nothing.
std::optional<deck::Fill> ShapePropsParser::themeFill(int index,
                                                      const std::optional<DrawingColour> &colour,
                                                      DrawingContext &context)
{
    const Theme &theme = context.theme;
    if (index >= 1001 && std::size_t(index - 1001) < theme.backgroundFillStyles.size())
        return styledFill(theme.backgroundFillStyles[std::size_t(index - 1001)], colour,
                          context.colours);
    if (index >= 1 && std::size_t(index - 1) < theme.fillStyles.size())
        return styledFill(theme.fillStyles[std::size_t(index - 1)], colour, context.colours);
    if (index == 0)
        return deck::Fill{};
    return std::nullopt;
}

// Unlike themeFill, an unknown number still returns a default LineProps rather than nothing. Only
// 0 explicitly hides the outline.
LineProps ShapePropsParser::themeLine(int index, const std::optional<DrawingColour> &colour,
                                      DrawingContext &context)
{
    const Theme &theme = context.theme;
    LineProps line;
    if (index >= 1 && std::size_t(index - 1) < theme.lineStyles.size()) {
        line = theme.lineStyles[std::size_t(index - 1)];
        // The reference colour is applied only when the theme outline names a colour. Only the
        // resolved reference is kept, not the alpha that comes with it.
        if (colour && line.colour)
            line.colour = context.colours.withPlaceholder(*line.colour, *colour).ref;
    } else if (index == 0) {
        line.visible = false;
    }
    return line;
}

ShapeStyle ShapePropsParser::readStyle(drawingml::PartXmlReader &reader, DrawingContext &context)
{
    ShapeStyle style;
    const Theme &theme = context.theme;
    while (reader.readNextChild()) {
        // idx is parsed for every child. For fillRef and lnRef a non-numeric idx leaves that part
        // unset, but the colour child is still read.
        bool ok = false;
        const QString index = reader.attribute(u"idx");
        const int number = index.toInt(&ok);
        if (reader.isDrawingMl(u"fillRef")) {
            // None of these branches calls skipElement, so readChildColour is what carries the
            // reader past the reference.
            const auto colour = DrawingColourParser::readChildColour(reader);
            if (ok)
                style.fill = themeFill(number, colour, context);
        } else if (reader.isDrawingMl(u"lnRef")) {
            const auto colour = DrawingColourParser::readChildColour(reader);
            if (ok)
                style.line = themeLine(number, colour, context);
        } else if (reader.isDrawingMl(u"fontRef")) {
            // fontRef names a font scheme by text rather than by number. Any other value leaves
            // the font names unset but may still set a colour.
            const bool major = index == u"major";
            const bool minor = index == u"minor";
            const auto colour = DrawingColourParser::readChildColour(reader);
            deck::TextStyleLevel font;
            if (major || minor) {
                font.character.font = major ? theme.majorLatin : theme.minorLatin;
                const QString &eastAsian = major ? theme.majorEastAsian : theme.minorEastAsian;
                // An empty East Asian theme font leaves eastAsianFont unset rather than set to an
                // empty name.
                if (!eastAsian.isEmpty())
                    font.character.eastAsianFont = eastAsian;
            }
            if (colour)
                font.character.colour = context.colours.use(*colour).ref;
            // A font level is recorded for every fontRef, even one that sets neither a font nor a
            // colour.
            style.font = font;
        } else {
            reader.skipElement();
        }
    }
    return style;
}

} // namespace calvenne::pptx
