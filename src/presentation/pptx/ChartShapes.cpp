/*
 * Draws the chart a frame points at as plain shapes. It follows the sheet's relationship to the
 * chart part, parses the part, lays it out in the frame's size and counts each shape with the
 * sheet's builder. When the chart's relationships lead to a theme override, the chart is read
 * under that theme into a colour table of its own, which is resolved here with the default colour
 * map; otherwise its colours go into the sheet's table. An AutomationError while reading gives no
 * shapes.
 */
#include "ChartShapes.h"

#include "AutomationError.h"
#include "ChartLayout.h"
#include "ChartPartParser.h"
#include "ColourTable.h"
#include "DeckBuilder.h"
#include "DrawingContext.h"
#include "PackageParts.h"
#include "PartXmlReader.h"
#include "ShapeTreeParser.h"
#include "SheetColours.h"
#include "ThemeParser.h"

#include <optional>

namespace calvenne::pptx {

namespace {

constexpr QStringView kThemeOverride =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/themeOverride";

} // namespace

std::optional<Theme> ChartShapes::themeOverride(const Relationships &chartRelationships,
                                                const Theme &sheetTheme)
{
    for (const Relationship &relationship : chartRelationships.all()) {
        // Only the first override relationship with a target counts; if its part cannot be read
        // there is no override, and later ones are not tried.
        if (relationship.type != kThemeOverride || relationship.targetPart.isEmpty())
            continue;
        const std::optional<QByteArray> xml = m_parts.package().readPart(relationship.targetPart);
        if (!xml)
            return std::nullopt;
        // Its format scheme's colours are not drawn by a chart: they go
        // into a table of their own that nothing reads.
        ColourTable unused;
        // Every picture the override names looks up as -1.
        DrawingContext drawing(unused, sheetTheme, [](const QString &) { return -1; });
        return ThemeParser::parseOverride(*xml, relationship.targetPart, drawing, sheetTheme);
    }
    return std::nullopt;
}

std::vector<deck::ShapeModel> ChartShapes::shapes(const Relationships &sheetRelationships,
                                                  const QString &chartId, const QSizeF &size,
                                                  const ShapeTreeContext &sheet)
{
    const Relationship *target = sheetRelationships.byId(chartId);
    // An unknown id, a relationship with no target or an invalid size gives nothing, before the
    // part is read.
    if (!target || target->targetPart.isEmpty() || !size.isValid())
        return {};
    std::vector<deck::ShapeModel> shapes;
    try {
        const std::optional<QByteArray> xml = m_parts.package().readPart(target->targetPart);
        if (!xml)
            return {};
        const Relationships relationships = m_parts.relationshipsOf(target->targetPart);
        const std::optional<Theme> own = themeOverride(relationships, sheet.drawing.theme);
        // A chart with a theme of its own has its colours in a table of its
        // own, resolved under that theme here rather than under the sheet's.
        ColourTable ownColours;
        // ownColours lives only in this block, so the resolve below has to run before the block
        // ends.
        DrawingContext drawing(own ? ownColours : sheet.drawing.colours,
                               own ? *own : sheet.drawing.theme, m_parts.picturesOf(relationships));
        drawingml::PartXmlReader reader(*xml, target->targetPart);
        reader.readRootElement();
        shapes = layOutChart(ChartPartParser::read(reader, drawing), size, drawing.colours);
        if (own)
            SheetColours(ownColours, own->colours, defaultColourMap()).resolve(shapes);
    } catch (const automation::AutomationError &) {
        return {};
    }
    // Shapes are counted only once the chart has laid out without error, one count per shape.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        sheet.builder.countShape();
    return shapes;
}

} // namespace calvenne::pptx
