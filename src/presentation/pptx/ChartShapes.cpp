#include "ChartShapes.h"

#include "AutomationError.h"
#include "ChartLayout.h"
#include "ChartPartParser.h"
#include "DeckBuilder.h"
#include "DrawingContext.h"
#include "PackageParts.h"
#include "PartXmlReader.h"
#include "ShapeTreeParser.h"

#include <optional>

namespace calvenne {

std::vector<ShapeModel> ChartShapes::shapes(const Relationships &sheetRelationships,
                                            const QString &chartId, const QSizeF &size,
                                            const ShapeTreeContext &sheet)
{
    const Relationship *target = sheetRelationships.byId(chartId);
    if (!target || target->targetPart.isEmpty() || !size.isValid())
        return {};
    std::vector<ShapeModel> shapes;
    try {
        const std::optional<QByteArray> xml = m_parts.package().readPart(target->targetPart);
        if (!xml)
            return {};
        DrawingContext drawing(sheet.drawing.colours, sheet.drawing.theme,
                               m_parts.picturesOf(m_parts.relationshipsOf(target->targetPart)));
        PartXmlReader reader(*xml, target->targetPart);
        reader.readRootElement();
        shapes = layOutChart(ChartPartParser::read(reader, drawing), size, drawing.colours);
    } catch (const AutomationError &) {
        return {};
    }
    for (std::size_t i = 0; i < shapes.size(); ++i)
        sheet.builder.countShape();
    return shapes;
}

} // namespace calvenne
