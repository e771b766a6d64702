/*
 * Finds and reads the laid-out shapes of SmartArt graphics. shapes follows the sheet's
 * relationship to the data part, where drawingIdIn searches the whole tree for the extension
 * naming the drawing. It then resolves that id against the sheet's relationships and reads the
 * drawing part's shape tree once, caching it by case-folded part name. Read and lookup failures
 * yield an empty list.
 */
#include "DiagramDrawings.h"

#include "AutomationError.h"
#include "DeckBuilder.h"
#include "DrawingContext.h"
#include "OoxmlNames.h"
#include "PackageParts.h"
#include "PartXmlReader.h"
#include "ShapeTreeParser.h"

namespace calvenne::pptx {

namespace {

// The relationship id of the drawing, which the data part keeps in an
// extension (dsp:dataModelExt relId) at any depth.
QString drawingIdIn(drawingml::PartXmlReader &reader)
{
    // Walks depth-first over the current element's children, consuming them all unless it returns
    // early with an id.
    while (reader.readNextChild()) {
        if (reader.name() == u"dataModelExt" && ooxml::isDiagramDrawing(reader.namespaceUri())) {
            const QString id = reader.attribute(u"relId");
            // The attribute is read before skipping, since skipping moves the reader past the
            // element.
            reader.skipElement();
            if (!id.isEmpty())
                return id;
            continue;
        }
        const QString id = drawingIdIn(reader);
        if (!id.isEmpty())
            return id;
    }
    return {};
}

} // namespace

QString DiagramDrawings::drawingPartOf(const Relationships &sheetRelationships,
                                       const QString &dataId)
{
    const Relationship *data = sheetRelationships.byId(dataId);
    if (!data || data->targetPart.isEmpty())
        return {};
    const std::optional<QByteArray> xml = m_parts.package().readPart(data->targetPart);
    if (!xml)
        return {};
    drawingml::PartXmlReader reader(*xml, data->targetPart);
    reader.readRootElement();
    // The drawing's id is looked up among the sheet's relationships, not the data part's.
    const Relationship *drawing = sheetRelationships.byId(drawingIdIn(reader));
    return drawing ? drawing->targetPart : QString();
}

std::vector<deck::ShapeModel> DiagramDrawings::shapes(const Relationships &sheetRelationships,
                                                      const QString &dataId,
                                                      const ShapeTreeContext &sheet)
{
    QString drawingPart;
    try {
        drawingPart = drawingPartOf(sheetRelationships, dataId);
    } catch (const automation::AutomationError &) {
        return {};
    }
    if (drawingPart.isEmpty())
        return {};
    // Folding case lets names that differ only in letter case share one cache entry.
    const QString key = drawingPart.toCaseFolded();
    auto found = m_byDrawing.find(key);
    if (found != m_byDrawing.end()) {
        // A cached drawing is counted as a copy before a copy of it is returned.
        sheet.builder.countCopies(found.value());
        return found.value();
    }
    std::vector<deck::ShapeModel> shapes;
    try {
        shapes = read(drawingPart, sheet);
    } catch (const automation::AutomationError &) {
        shapes.clear();
    }
    // A drawing that failed to read is cached empty too, so it is not read again.
    m_byDrawing.insert(key, shapes);
    return shapes;
}

std::vector<deck::ShapeModel> DiagramDrawings::read(const QString &drawingPart,
                                                    const ShapeTreeContext &sheet)
{
    std::vector<deck::ShapeModel> shapes;
    const std::optional<QByteArray> xml = m_parts.package().readPart(drawingPart);
    if (!xml)
        return shapes;
    DrawingContext drawing(sheet.drawing.colours, sheet.drawing.theme,
                           m_parts.picturesOf(m_parts.relationshipsOf(drawingPart)));
    ShapeTreeContext context(drawing, sheet.builder, sheet.textBases);
    context.slideNumber = sheet.slideNumber;
    drawingml::PartXmlReader reader(*xml, drawingPart);
    reader.readRootElement();
    while (reader.readNextChild()) {
        // The drawing's tree is one level below the slide's.
        if (reader.isShapeMl(u"spTree"))
            ShapeTreeParser(reader, context).readShapes(shapes, 1);
        else
            reader.skipElement();
    }
    return shapes;
}

} // namespace calvenne::pptx
