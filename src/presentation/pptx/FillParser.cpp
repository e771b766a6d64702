/*
 * Maps DrawingML fill elements onto the deck model's Fill. readIfFill dispatches on the current
 * element, sends solid and pattern colours through the context's ColourTable, hands gradients to
 * readGradient and picture fills to readBlip. ColourTable::use turns each colour into the model
 * reference and alpha that the fill stores. Every branch consumes the element it recognises, and
 * an unrecognised element leaves the reader where it was.
 */
#include "FillParser.h"

#include "ColourTable.h"
#include "DrawingColour.h"
#include "DrawingContext.h"
#include "DrawingUnits.h"
#include "PartXmlReader.h"

#include <QtMath>

#include <cmath>

namespace calvenne::pptx {

namespace {

// The colour's alpha becomes the fill's opacity.
deck::Fill solid(const ColourTable::Use &colour)
{
    deck::Fill fill;
    fill.type = deck::Fill::Type::Solid;
    fill.colour = colour.ref;
    fill.opacity = colour.alpha;
    return fill;
}

} // namespace

std::optional<deck::Fill> FillParser::readIfFill(drawingml::PartXmlReader &reader,
                                                 DrawingContext &context)
{
    if (reader.isDrawingMl(u"noFill")) {
        reader.skipElement();
        // A default-constructed Fill is what this parser gives for no fill. An empty gradient and
        // a picture fill whose picture is not found also give it.
        return deck::Fill{};
    }
    if (reader.isDrawingMl(u"solidFill")) {
        const auto colour = DrawingColourParser::readChildColour(reader);
        // A solidFill with no colour child falls back to Rgba{} with no scheme, which is opaque
        // black (0, 0, 0, alpha 1).
        return solid(context.colours.use(colour.value_or(DrawingColour{Rgba{}, -1, {}})));
    }
    if (reader.isDrawingMl(u"pattFill")) {
        std::optional<DrawingColour> foreground;
        // Only fgClr is read; the background colour and the pattern's preset are skipped, so the
        // pattern shows as its foreground.
        while (reader.readNextChild()) {
            if (reader.isDrawingMl(u"fgClr"))
                foreground = DrawingColourParser::readChildColour(reader);
            else
                reader.skipElement();
        }
        return solid(context.colours.use(foreground.value_or(DrawingColour{Rgba{}, -1, {}})));
    }
    if (reader.isDrawingMl(u"gradFill"))
        return readGradient(reader, context);
    if (reader.isDrawingMl(u"blipFill")) {
        const Blip blip = readBlip(reader, context);
        deck::Fill fill;
        // A picture index below 0 leaves the default fill, so the shape shows nothing. The crop is
        // not carried into the fill.
        if (blip.picture >= 0) {
            fill.type = deck::Fill::Type::Picture;
            fill.picture = blip.picture;
            fill.tileScale = blip.tileScale;
            fill.opacity = blip.opacity;
        }
        return fill;
    }
    if (reader.isDrawingMl(u"grpFill")) {
        reader.skipElement();
        // Takes the enclosing group's fill, which the caller sets in the context. Outside a group
        // this gives the default fill.
        return context.groupFill ? *context.groupFill : deck::Fill{};
    }
    return std::nullopt;
}

deck::Fill FillParser::readGradient(drawingml::PartXmlReader &reader, DrawingContext &context)
{
    struct Stop {
        double position;
        ColourTable::Use colour;
    };
    // Only the end stops are kept: `first` is the lowest position and `last` the highest. Because
    // `<` and `>=` differ, ties keep the earliest lowest stop and the latest highest one; stops at
    // 0, 1 and 1 keep the first and the third.
    std::optional<Stop> first, last;
    bool path = false;
    QPointF focus(0.5, 0.5);
    // With no a:lin the value stays 90, which the shift by -90 below turns into the model's 0.
    double angle = 90; // the file's convention: 0 runs left to right, 90 downwards
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"gsLst")) {
            while (reader.readNextChild()) {
                if (!reader.isDrawingMl(u"gs")) {
                    reader.skipElement();
                    continue;
                }
                // A missing or unreadable pos counts as 0.
                const double position = fractionOf(reader.attribute(u"pos"));
                const auto colour = DrawingColourParser::readChildColour(reader);
                // readChildColour has already consumed the gs, so a stop without a colour is
                // simply dropped.
                if (!colour)
                    continue;
                const Stop stop{position, context.colours.use(*colour)};
                if (!first || position < first->position)
                    first = stop;
                if (!last || position >= last->position)
                    last = stop;
            }
        } else if (reader.isDrawingMl(u"lin")) {
            // For example, ang="5400000" gives 90.
            angle = degreesOf(reader.attribute(u"ang"));
            reader.skipElement();
        } else if (reader.isDrawingMl(u"path")) {
            path = true;
            while (reader.readNextChild()) {
                if (reader.isDrawingMl(u"fillToRect")) {
                    // The rectangle the gradient grows from, as shares cut
                    // from each side: its centre is the focus.
                    focus = QPointF((fractionOf(reader.attribute(u"l")) + 1
                                     - fractionOf(reader.attribute(u"r")))
                                        / 2,
                                    (fractionOf(reader.attribute(u"t")) + 1
                                     - fractionOf(reader.attribute(u"b")))
                                        / 2);
                }
                // This runs for fillToRect too, after its attributes are read, to consume it.
                reader.skipElement();
            }
        } else {
            reader.skipElement();
        }
    }
    // With no stop that carries a colour, there is no gradient at all.
    if (!first)
        return deck::Fill{};
    deck::Fill fill;
    fill.type = deck::Fill::Type::Gradient;
    fill.colour = first->colour.ref;
    fill.opacity = first->colour.alpha;
    fill.colour2 = last->colour.ref;
    fill.opacity2 = last->colour.alpha;
    // fromFocus points from the focus to the centre. A focus at the right edge, (1, 0.5), gives
    // (-0.5, 0); atan2 then gives 180 degrees, and the angle becomes 90.
    const QPointF fromFocus = QPointF(0.5, 0.5) - focus;
    // A focus within 0.05 of the centre counts as centred. For example, l, t, r and b all at 50%
    // give a focus of (0.5, 0.5).
    if (path && std::hypot(fromFocus.x(), fromFocus.y()) < 0.05) {
        // A gradient out from the middle: the first colour in the middle,
        // the last at both edges.
        fill.gradientAngle = 0;
        fill.gradientFocus = 50;
    } else if (path) {
        // Out from a point off the middle: a straight gradient from that
        // side to the far one stands in.
        fill.gradientAngle = qRadiansToDegrees(std::atan2(fromFocus.y(), fromFocus.x())) - 90;
        fill.gradientFocus = 100;
    } else {
        // The model counts 0 as downwards; the first colour at the start.
        fill.gradientAngle = angle - 90;
        // A linear ang of 0 (left to right) becomes -90, and the default 90 becomes 0.
        fill.gradientFocus = 100;
    }
    return fill;
}

FillParser::Blip FillParser::readBlip(drawingml::PartXmlReader &reader, DrawingContext &context)
{
    Blip blip;
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"blip")) {
            const QString id = reader.relationshipAttribute(u"embed");
            // With no embed id or no resolver, the picture stays -1.
            if (!id.isEmpty() && context.picture)
                blip.picture = context.picture(id);
            while (reader.readNextChild()) {
                if (reader.isDrawingMl(u"alphaModFix")) {
                    const auto amount = optionalFractionOf(reader.attribute(u"amt"));
                    // A missing or unreadable amt means fully opaque. "50000" gives 0.5, and
                    // values outside 0..1 are clamped.
                    blip.opacity = std::clamp(amount.value_or(1.0), 0.0, 1.0);
                }
                // Consumes alphaModFix after its amount is read; every other effect of the blip is
                // skipped.
                reader.skipElement();
            }
        } else if (reader.isDrawingMl(u"tile")) {
            // A missing sx or sy keeps that axis at scale 1.
            blip.tileScale = QSizeF(optionalFractionOf(reader.attribute(u"sx")).value_or(1),
                                    optionalFractionOf(reader.attribute(u"sy")).value_or(1));
            reader.skipElement();
        } else if (reader.isDrawingMl(u"srcRect")) {
            // A missing side counts as 0; l="10000" cuts 0.1 from the left.
            blip.crop =
                QMarginsF(fractionOf(reader.attribute(u"l")), fractionOf(reader.attribute(u"t")),
                          fractionOf(reader.attribute(u"r")), fractionOf(reader.attribute(u"b")));
            reader.skipElement();
        } else {
            reader.skipElement();
        }
    }
    return blip;
}

} // namespace calvenne::pptx
