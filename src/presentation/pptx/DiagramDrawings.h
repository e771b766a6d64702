#pragma once

#include "DeckModel.h"
#include "RelationshipsParser.h"

#include <QHash>
#include <QString>

#include <vector>

namespace calvenne::pptx {

class PackageParts;
struct ShapeTreeContext;

// The drawings of SmartArt graphics: the shapes the presentation program
// last laid each graphic out as, kept in a drawing part that the graphic's
// data part names. Each drawing is read once; every graphic that shows it
// gets a copy, counted as such. A drawing that is missing or cannot be read
// leaves its graphic empty.
class DiagramDrawings {
public:
    explicit DiagramDrawings(PackageParts &parts) : m_parts(parts) {}

    // The shapes of the graphic whose data the sheet's relationship
    // `dataId` leads to, their colours waiting for the sheet's map.
    std::vector<deck::ShapeModel> shapes(const Relationships &sheetRelationships,
                                         const QString &dataId, const ShapeTreeContext &sheet);

private:
    QString drawingPartOf(const Relationships &sheetRelationships, const QString &dataId);
    std::vector<deck::ShapeModel> read(const QString &drawingPart, const ShapeTreeContext &sheet);

    PackageParts &m_parts;
    QHash<QString, std::vector<deck::ShapeModel>> m_byDrawing;
};

} // namespace calvenne::pptx
