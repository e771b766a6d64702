/*
 * Parses DrawingML text properties (runs, paragraphs, list styles and body properties) into
 * optional fields of the deck model. What an element does not give stays unset, so inheritance can
 * fill it. Colours are registered in the context's colour table and kept by reference, typefaces
 * go through the theme, and numbers are clamped to fixed ranges. Body properties are gathered as
 * BodyProps, completed along the chain with inheritFrom, then written into a text body by applyTo,
 * which supplies the final defaults.
 */
#include "TextPropsParser.h"

#include "ColourTable.h"
#include "DrawingColour.h"
#include "DrawingContext.h"
#include "DrawingUnits.h"
#include "InheritedValue.h"
#include "LineParser.h"
#include "PartXmlReader.h"
#include "TextStyleResolver.h"
#include "Theme.h"

namespace calvenne::pptx {

namespace {

// A missing or unknown value stays unset, so the alignment is inherited.
std::optional<deck::ParagraphProps::Align> alignOf(QStringView value)
{
    using Align = deck::ParagraphProps::Align;
    if (value == u"l")
        return Align::Left;
    if (value == u"ctr")
        return Align::Centre;
    if (value == u"r")
        return Align::Right;
    if (value == u"just" || value == u"justLow")
        return Align::Justify;
    if (value == u"dist" || value == u"thaiDist")
        return Align::Distributed;
    return std::nullopt;
}

// a:lnSpc, a:spcBef, a:spcAft: percent of the line (positive) or points
// (negated), as the model keeps them.
std::optional<double> readSpacing(drawingml::PartXmlReader &reader)
{
    // When both spcPct and spcPts appear, the last one read wins. For example, a fraction of 0.9
    // gives 90, and 12 points gives -12.
    std::optional<double> spacing;
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"spcPct")) {
            if (const auto fraction = optionalFractionOf(reader.attribute(u"val")))
                spacing = std::clamp(*fraction * 100.0, 0.0, 10000.0);
        } else if (reader.isDrawingMl(u"spcPts")) {
            if (const auto points = optionalPointsOf(reader.attribute(u"val")))
                spacing = -std::clamp(*points, 0.0, 10000.0);
        }
        // Each child is skipped after its attribute is read, so the reader moves on to the next
        // child.
        reader.skipElement();
    }
    return spacing;
}

std::optional<deck::ColourRef> colourRefOf(const std::optional<DrawingColour> &colour,
                                           DrawingContext &context)
{
    if (!colour)
        return std::nullopt;
    // The colour table keeps the colour itself; the model holds only its reference.
    return context.colours.use(*colour).ref;
}

// More tab stops than a line could use, and stops beyond any slide, are
// not kept.
constexpr std::size_t kMaxTabStops = 64;
// In EMU: 56 inches at 914400 EMU per inch.
constexpr double kMaxTabPosition = 51206400; // 56 in, the largest slide

// A paragraph's own tab stops (a:tabLst), by position as listed.
std::vector<deck::TabStop> readTabStops(drawingml::PartXmlReader &reader)
{
    std::vector<deck::TabStop> stops;
    while (reader.readNextChild()) {
        const auto position = optionalEmuOf(reader.attribute(u"pos"));
        // Stops without a readable position, stops past the 64th and children other than a:tab are
        // all skipped.
        if (reader.isDrawingMl(u"tab") && position && stops.size() < kMaxTabStops) {
            const QString align = reader.attribute(u"algn");
            // Any alignment other than ctr, r or dec, a missing one included, reads as left.
            const deck::TabStop::Align kind = align == u"ctr"   ? deck::TabStop::Align::Centre
                                              : align == u"r"   ? deck::TabStop::Align::Right
                                              : align == u"dec" ? deck::TabStop::Align::Decimal
                                                                : deck::TabStop::Align::Left;
            // A negative position becomes 0, and one past the largest slide is cut to it.
            stops.push_back(deck::TabStop{std::clamp(*position, 0.0, kMaxTabPosition), kind});
        }
        reader.skipElement();
    }
    return stops;
}

} // namespace

// Fills only what this level leaves unset. Call it on the most specific properties first, then
// with each level below in turn.
void BodyProps::inheritFrom(const BodyProps &below)
{
    deck::inheritValue(insetLeft, below.insetLeft);
    deck::inheritValue(insetTop, below.insetTop);
    deck::inheritValue(insetRight, below.insetRight);
    deck::inheritValue(insetBottom, below.insetBottom);
    deck::inheritValue(anchor, below.anchor);
    deck::inheritValue(wrap, below.wrap);
    deck::inheritValue(flow, below.flow);
    deck::inheritValue(fontScale, below.fontScale);
    deck::inheritValue(lineSpacingReduction, below.lineSpacingReduction);
    deck::inheritValue(shrinkOnOverflow, below.shrinkOnOverflow);
}

void BodyProps::applyTo(deck::TextBody &body) const
{
    // Insets, anchor, wrap and flow that the chain leaves unset keep the body's current values.
    body.insetLeft = insetLeft.value_or(body.insetLeft);
    body.insetTop = insetTop.value_or(body.insetTop);
    body.insetRight = insetRight.value_or(body.insetRight);
    body.insetBottom = insetBottom.value_or(body.insetBottom);
    body.anchor = anchor.value_or(body.anchor);
    body.wrap = wrap.value_or(body.wrap);
    body.flow = flow.value_or(body.flow);
    // Autofit values get fixed defaults rather than the body's: with no autofit in the chain, text
    // is drawn at full size with no reduction. The font scale stays within 1 to 100 percent and
    // the reduction within 0 to 90.
    body.fontScale = std::clamp(fontScale.value_or(100.0), 1.0, 100.0);
    body.lineSpacingReduction = std::clamp(lineSpacingReduction.value_or(0.0), 0.0, 90.0);
    body.shrinkOnOverflow = shrinkOnOverflow.value_or(false);
}

deck::CharProps TextPropsParser::readCharProps(drawingml::PartXmlReader &reader,
                                               DrawingContext &context)
{
    deck::CharProps props;
    // The size is kept only when given, within 1 to 4000 points.
    if (const auto size = optionalPointsOf(reader.attribute(u"sz")))
        props.size = std::clamp(*size, 1.0, 4000.0);
    // A missing b or i leaves the value unset for inheritance.
    props.bold = optionalBoolOf(reader.attribute(u"b"));
    props.italic = optionalBoolOf(reader.attribute(u"i"));
    const QString underline = reader.attribute(u"u");
    // Any underline style other than none counts as underlined. A missing attribute leaves the
    // value to inheritance.
    if (!underline.isEmpty())
        props.underline = underline != u"none";
    const QString capitals = reader.attribute(u"cap");
    // Only all capitals reads as true; any other value present reads as false.
    if (!capitals.isEmpty())
        props.capitals = capitals == u"all";
    if (const auto baseline = optionalFractionOf(reader.attribute(u"baseline")))
        props.position = int(std::clamp(*baseline * 100.0, -1000.0, 1000.0));
    bool hyperlink = false;
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"solidFill")) {
            // `filled` tells whether text is painted. solidFill and gradFill set it, noFill clears
            // it, and the last one listed wins.
            props.filled = true;
            props.colour = colourRefOf(DrawingColourParser::readChildColour(reader), context);
        } else if (reader.isDrawingMl(u"noFill")) {
            props.filled = false;
            reader.skipElement();
        } else if (reader.isDrawingMl(u"ln")) {
            const LineProps line = LineParser::read(reader, context);
            // An outline is kept only when it is visible and has a colour; its width comes with
            // it.
            if (line.visible.value_or(false) && line.colour) {
                props.outlineColour = line.colour;
                props.outlineWidth = line.width;
            }
        } else if (reader.isDrawingMl(u"gradFill")) {
            props.filled = true;
            // Text shows a gradient's first colour.
            while (reader.readNextChild()) {
                // Only the first gs that gives a colour is used. A colour set by an earlier
                // solidFill also keeps the gradient from replacing it.
                if (reader.isDrawingMl(u"gsLst") && !props.colour) {
                    while (reader.readNextChild()) {
                        if (reader.isDrawingMl(u"gs") && !props.colour)
                            props.colour =
                                colourRefOf(DrawingColourParser::readChildColour(reader), context);
                        else
                            reader.skipElement();
                    }
                } else {
                    reader.skipElement();
                }
            }
        } else if (reader.isDrawingMl(u"latin")) {
            props.font = context.theme.typeface(reader.attribute(u"typeface"));
            reader.skipElement();
        } else if (reader.isDrawingMl(u"ea")) {
            props.eastAsianFont = context.theme.typeface(reader.attribute(u"typeface"));
            reader.skipElement();
        } else if (reader.isDrawingMl(u"hlinkClick")) {
            // Only a link that carries a relationship id counts.
            hyperlink = !reader.relationshipAttribute(u"id").isEmpty();
            reader.skipElement();
        } else {
            reader.skipElement();
        }
    }
    // An empty typeface leaves the font unset, so it is inherited.
    if (props.font && props.font->isEmpty())
        props.font.reset();
    if (props.eastAsianFont && props.eastAsianFont->isEmpty())
        props.eastAsianFont.reset();
    // This runs after all children, so this rPr's own colour wins over the link colour. An
    // explicit u="none" is set to false and so stays off.
    if (hyperlink) {
        // Linked text shows in the theme's link colour, underlined.
        if (!props.colour)
            props.colour =
                context.colours.use(DrawingColour{std::nullopt, *schemeColourOf(u"hlink"), {}}).ref;
        if (!props.underline)
            props.underline = true;
    }
    return props;
}

deck::TextStyleLevel TextPropsParser::readParagraphProps(drawingml::PartXmlReader &reader,
                                                         DrawingContext &context, int *level)
{
    deck::TextStyleLevel style;
    deck::ParagraphProps &props = style.paragraph;
    // Attributes that are absent leave their fields unset.
    props.align = alignOf(reader.attribute(u"algn"));
    props.leftMargin = optionalEmuOf(reader.attribute(u"marL"));
    props.indent = optionalEmuOf(reader.attribute(u"indent"));
    // A zero or negative default tab size is ignored; a larger one is cut to the largest slide.
    if (const auto tabSize = optionalEmuOf(reader.attribute(u"defTabSz")); tabSize && *tabSize > 0)
        props.defaultTabSize = std::min(*tabSize, kMaxTabPosition);
    // The level is reported only when the caller asks for it. A missing or unreadable lvl gives 0,
    // and any other value is held to 0..8.
    if (level) {
        bool ok = false;
        const int stored = reader.attribute(u"lvl").toInt(&ok);
        *level = ok ? std::clamp(stored, 0, 8) : 0;
    }
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"lnSpc")) {
            props.lineSpacing = readSpacing(reader);
        } else if (reader.isDrawingMl(u"spcBef")) {
            props.spaceBefore = readSpacing(reader);
        } else if (reader.isDrawingMl(u"spcAft")) {
            props.spaceAfter = readSpacing(reader);
        } else if (reader.isDrawingMl(u"buNone")) {
            props.bullet.visible = false;
            reader.skipElement();
        } else if (reader.isDrawingMl(u"buChar")) {
            props.bullet.visible = true;
            // Numbering is set to empty rather than left unset, so a numbered level below does not
            // show through a character bullet.
            props.bullet.numbering = QString();
            const QString character = reader.attribute(u"char");
            if (!character.isEmpty())
                props.bullet.character = character.front();
            reader.skipElement();
        } else if (reader.isDrawingMl(u"buAutoNum")) {
            props.bullet.visible = true;
            props.bullet.numbering = reader.attribute(u"type");
            // An empty type falls back to arabicPeriod. A missing or unreadable startAt gives 1,
            // and any other value is held to 1..32767.
            if (props.bullet.numbering->isEmpty())
                props.bullet.numbering = QStringLiteral("arabicPeriod");
            bool ok = false;
            const int start = reader.attribute(u"startAt").toInt(&ok);
            props.bullet.numberingStart = ok ? std::clamp(start, 1, 32767) : 1;
            reader.skipElement();
        } else if (reader.isDrawingMl(u"buBlip")) {
            // A picture bullet is drawn as a round one.
            props.bullet.visible = true;
            // As with a character bullet, numbering is set empty so numbering from below cannot
            // return.
            props.bullet.numbering = QString();
            props.bullet.character = QChar(0x2022);
            props.bullet.font.reset();
            reader.skipElement();
        } else if (reader.isDrawingMl(u"buFont")) {
            // An empty typeface sets nothing, so the bullet font keeps inheriting.
            const QString typeface = context.theme.typeface(reader.attribute(u"typeface"));
            if (!typeface.isEmpty())
                props.bullet.font = typeface;
            reader.skipElement();
        } else if (reader.isDrawingMl(u"buClr")) {
            props.bullet.colour =
                colourRefOf(DrawingColourParser::readChildColour(reader), context);
        } else if (reader.isDrawingMl(u"buSzPct")) {
            if (const auto fraction = optionalFractionOf(reader.attribute(u"val")))
                props.bullet.sizePercent = std::clamp(*fraction * 100.0, 10.0, 400.0);
            reader.skipElement();
        } else if (reader.isDrawingMl(u"tabLst")) {
            props.tabStops = readTabStops(reader);
        } else if (reader.isDrawingMl(u"defRPr")) {
            // defRPr gives the level's character properties alongside its paragraph ones.
            style.character = readCharProps(reader, context);
        } else {
            reader.skipElement();
        }
    }
    return style;
}

std::optional<deck::ListStyle> TextPropsParser::readListStyle(drawingml::PartXmlReader &reader,
                                                              DrawingContext &context)
{
    deck::ListStyle levels;
    // `any` tells a list style that gives no levels apart from one that does. The first yields
    // nullopt, so callers keep inheriting from below.
    bool any = false;
    std::optional<deck::TextStyleLevel> defaults;
    while (reader.readNextChild()) {
        const QStringView name = reader.name();
        if (reader.isDrawingMl(u"defPPr")) {
            // defPPr is read without a level pointer; its lvl attribute, if any, is ignored.
            defaults = readParagraphProps(reader, context);
            any = true;
            continue;
        }
        // lvl1pPr .. lvl9pPr
        if (reader.isDrawingMl(name) && name.size() == 7 && name.startsWith(u"lvl")
            && name.endsWith(u"pPr")) {
            const int level = name[3].digitValue() - 1;
            if (level >= 0 && level < deck::kTextLevels) {
                levels[std::size_t(level)] = readParagraphProps(reader, context);
                any = true;
                continue;
            }
        }
        reader.skipElement();
    }
    if (!any)
        return std::nullopt;
    // defPPr fills only what each level leaves unset, whether it came before or after the levels
    // in the file.
    if (defaults) {
        for (deck::TextStyleLevel &level : levels)
            inheritLevel(level, *defaults);
    }
    return levels;
}

std::optional<deck::TextBody::Flow> TextPropsParser::flowOf(QStringView vert)
{
    // No vert attribute leaves the flow to inheritance. Any value other than horz and vert270
    // reads as downwards.
    if (vert.isEmpty())
        return std::nullopt;
    if (vert == u"horz")
        return deck::TextBody::Flow::Horizontal;
    // East Asian vertical text is drawn as text turned downwards.
    return vert == u"vert270" ? deck::TextBody::Flow::Upwards : deck::TextBody::Flow::Downwards;
}

BodyProps TextPropsParser::readBodyProps(drawingml::PartXmlReader &reader)
{
    BodyProps props;
    props.insetLeft = optionalEmuOf(reader.attribute(u"lIns"));
    props.insetTop = optionalEmuOf(reader.attribute(u"tIns"));
    props.insetRight = optionalEmuOf(reader.attribute(u"rIns"));
    props.insetBottom = optionalEmuOf(reader.attribute(u"bIns"));
    const QString anchor = reader.attribute(u"anchor");
    // An anchor other than ctr or b, when present, reads as top; an absent one stays unset.
    if (anchor == u"ctr")
        props.anchor = deck::TextBody::Anchor::Middle;
    else if (anchor == u"b")
        props.anchor = deck::TextBody::Anchor::Bottom;
    else if (!anchor.isEmpty())
        props.anchor = deck::TextBody::Anchor::Top;
    const QString wrap = reader.attribute(u"wrap");
    if (!wrap.isEmpty())
        props.wrap = wrap != u"none";
    props.flow = flowOf(reader.attribute(u"vert"));
    while (reader.readNextChild()) {
        // normAutofit without fontScale means full size. For example, a fontScale of 0.625 gives
        // 62.5.
        if (reader.isDrawingMl(u"normAutofit")) {
            props.fontScale =
                optionalFractionOf(reader.attribute(u"fontScale")).value_or(1.0) * 100.0;
            props.lineSpacingReduction =
                optionalFractionOf(reader.attribute(u"lnSpcReduction")).value_or(0.0) * 100.0;
            props.shrinkOnOverflow = true;
        } else if (reader.isDrawingMl(u"noAutofit") || reader.isDrawingMl(u"spAutoFit")) {
            props.fontScale = 100.0;
            props.lineSpacingReduction = 0.0;
            props.shrinkOnOverflow = false;
        }
        reader.skipElement();
    }
    return props;
}

} // namespace calvenne::pptx
