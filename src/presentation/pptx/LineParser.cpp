/*
 * Reads a:ln outlines into LineProps and builds straight-line shapes. A LineProps fills its unset
 * fields from lower sources through inheritFrom; line() then turns it into a deck::Line, applying
 * defaults for whatever is still unset. Fill children of the outline go through FillParser, so
 * outline colours pass through the same colour table as fills.
 */
#include "LineParser.h"

#include "ColourTable.h"
#include "DrawingContext.h"
#include "DrawingUnits.h"
#include "FillParser.h"
#include "InheritedValue.h"
#include "PartXmlReader.h"

namespace calvenne::pptx {

namespace {

deck::Line::Dash dashOf(QStringView name)
{
    if (name == u"dot" || name == u"sysDot")
        return deck::Line::Dash::Dot;
    if (name == u"dash" || name == u"sysDash")
        return deck::Line::Dash::Dash;
    if (name == u"lgDash")
        return deck::Line::Dash::LongDash;
    if (name == u"dashDot" || name == u"sysDashDot" || name == u"lgDashDot")
        return deck::Line::Dash::DashDot;
    if (name == u"lgDashDotDot" || name == u"sysDashDotDot")
        return deck::Line::Dash::DashDotDot;
    // Any other name, including "solid" or a missing one, gives Solid.
    return deck::Line::Dash::Solid;
}

} // namespace

void LineProps::inheritFrom(const LineProps &below)
{
    deck::inheritValue(visible, below.visible);
    deck::inheritValue(colour, below.colour);
    deck::inheritValue(width, below.width);
    deck::inheritValue(dash, below.dash);
    deck::inheritValue(arrowAtStart, below.arrowAtStart);
    deck::inheritValue(arrowAtEnd, below.arrowAtEnd);
}

deck::Line LineProps::line() const
{
    deck::Line line;
    // When no source set them, the line is invisible and black. The width keeps deck::Line's own
    // default.
    line.visible = visible.value_or(false);
    line.colour = colour.value_or(deck::ColourRef::fromRgb(0));
    if (width)
        line.width = *width;
    line.dash = dash.value_or(deck::Line::Dash::Solid);
    line.arrowAtStart = arrowAtStart.value_or(false);
    line.arrowAtEnd = arrowAtEnd.value_or(false);
    return line;
}

LineProps LineParser::read(drawingml::PartXmlReader &reader, DrawingContext &context)
{
    LineProps props;
    const QString width = reader.attribute(u"w");
    // A negative width becomes 0, and an unreadable one counts as 0 through emuOf.
    if (!width.isEmpty())
        props.width = std::max(0.0, emuOf(width));
    while (reader.readNextChild()) {
        if (reader.isDrawingMl(u"prstDash")) {
            props.dash = dashOf(reader.attribute(u"val"));
            reader.skipElement();
        } else if (reader.isDrawingMl(u"headEnd") || reader.isDrawingMl(u"tailEnd")) {
            const QString type = reader.attribute(u"type");
            (reader.isDrawingMl(u"headEnd") ? props.arrowAtStart : props.arrowAtEnd) =
                !type.isEmpty() && type != u"none";
            reader.skipElement();
        } else if (const auto fill = FillParser::readIfFill(reader, context)) {
            // An outline shows one colour: a gradient's first, a pattern's
            // foreground, nothing for a picture.
            props.visible =
                fill->type == deck::Fill::Type::Solid || fill->type == deck::Fill::Type::Gradient;
            if (*props.visible)
                props.colour = fill->colour;
        } else {
            reader.skipElement();
        }
    }
    return props;
}

deck::ShapeModel straightLine(const QPointF &from, const QPointF &to, const deck::Line &line)
{
    deck::ShapeModel shape;
    shape.kind = deck::ShapeModel::Kind::Line;
    shape.geometry.shapeType = 20; // a straight line
    shape.geometry.preset = QStringLiteral("line");
    // Direction is kept in the flips: from (100, 50) to (0, 0) gives the anchor (0, 0, 100, 50)
    // with flipH and flipV set.
    shape.anchor = QRectF(from, to).normalized();
    shape.flipH = to.x() < from.x();
    shape.flipV = to.y() < from.y();
    shape.line = line;
    return shape;
}

} // namespace calvenne::pptx
