#pragma once

#include "DeckModel.h"
#include "RelationshipsParser.h"

#include <QSizeF>
#include <QString>

#include <vector>

namespace calvenne {

class PackageParts;
struct ShapeTreeContext;

// A chart drawn simply, as plain shapes: the chart's and the plot area's
// fills and outlines, the value axis's gridlines, and the series of column,
// bar, line and pie charts from the values the chart part keeps (scatter
// charts as line charts of their y values). Titles, labels, legends, markers
// and other kinds of chart are left out. The shapes stand in EMU
// from the chart frame's corner; a chart part that is missing or cannot be
// read gives none.
class ChartShapes {
public:
    explicit ChartShapes(PackageParts &parts) : m_parts(parts) {}

    // The shapes of the chart the sheet's relationship `chartId` leads to,
    // in a frame of `size` (EMU), their colours waiting for the sheet's map.
    std::vector<ShapeModel> shapes(const Relationships &sheetRelationships, const QString &chartId,
                                   const QSizeF &size, const ShapeTreeContext &sheet);

private:
    PackageParts &m_parts;
};

} // namespace calvenne
