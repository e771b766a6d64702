#pragma once

#include "DeckModel.h"
#include "RelationshipsParser.h"
#include "Theme.h"

#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace calvenne::pptx {

class PackageParts;
struct ShapeTreeContext;

// A chart drawn simply, as plain shapes and text boxes: the chart's and the
// plot area's fills and outlines, gridlines and axes, the series of column,
// bar, line and pie charts from the values the chart part keeps (scatter
// charts as line charts of their y values), the title, the axes' labels and
// titles, data labels and the legend. Markers and other kinds of chart are
// left out. A chart with a theme override takes its colours and fonts from
// it. The shapes stand in EMU from the chart frame's corner; a chart part
// that is missing or cannot be read gives none.
class ChartShapes {
public:
    explicit ChartShapes(PackageParts &parts) : m_parts(parts) {}

    // The shapes of the chart the sheet's relationship `chartId` leads to,
    // in a frame of `size` (EMU), their colours waiting for the sheet's map.
    std::vector<deck::ShapeModel> shapes(const Relationships &sheetRelationships,
                                         const QString &chartId, const QSizeF &size,
                                         const ShapeTreeContext &sheet);

private:
    // The theme a chart's override part makes of the sheet's, if it has one.
    std::optional<Theme> themeOverride(const Relationships &chartRelationships,
                                       const Theme &sheetTheme);

    PackageParts &m_parts;
};

} // namespace calvenne::pptx
