#include "OutlinePainter.h"

#include "ArrowHeads.h"
#include "FillPainter.h"

#include <QPainter>

namespace calvenne::render {

namespace {

using FillMode = deck::DefinitionPath::FillMode;

// Thin lines get the heads of a 2 pt line, as presentation programs draw
// them: three times a hairline would hardly show.
constexpr double kThinnestArrowLine = 25400;

// A shaded face is the fill with black or white laid over it: darker
// keeps 60 % of the colour, a little darker 80 %, and lighter likewise
// towards white.
void shade(QPainter &painter, const QPainterPath &path, FillMode mode, double opacity)
{
    QColor veil;
    switch (mode) {
    case FillMode::Darken: veil = QColor(0, 0, 0, 102); break;
    case FillMode::DarkenLess: veil = QColor(0, 0, 0, 51); break;
    case FillMode::Lighten: veil = QColor(255, 255, 255, 102); break;
    case FillMode::LightenLess: veil = QColor(255, 255, 255, 51); break;
    case FillMode::Normal:
    case FillMode::None: return;
    }
    veil.setAlphaF(veil.alphaF() * float(std::clamp(opacity, 0.0, 1.0)));
    painter.fillPath(path, veil);
}

} // namespace

void paintOutlineFill(QPainter &painter, const ShapeOutline &outline, const deck::Fill &fill,
                      const SheetContext &context)
{
    if (fill.type == deck::Fill::Type::None)
        return;
    for (const OutlinePart &part : outline.parts) {
        if (part.fill == FillMode::None)
            continue;
        paintFill(painter, fill, part.path, context);
        shade(painter, part.path, part.fill, fill.opacity);
    }
}

void paintOutlineLine(QPainter &painter, const ShapeOutline &outline, const deck::Line &line,
                      const QPen &pen, double pixelsPerEmu)
{
    const double headLine = std::max(line.width, kThinnestArrowLine) * pixelsPerEmu;
    std::vector<const OutlinePart *> stroked;
    for (const OutlinePart &part : outline.parts) {
        if (part.stroke)
            stroked.push_back(&part);
    }
    for (std::size_t i = 0; i < stroked.size(); ++i) {
        const bool first = i == 0;
        const bool last = i + 1 == stroked.size();
        const ArrowedPath arrowed = withArrowHeads(stroked[i]->path, first && line.arrowAtStart,
                                                   last && line.arrowAtEnd, headLine);
        painter.strokePath(arrowed.line, pen);
        if (!arrowed.heads.isEmpty())
            painter.fillPath(arrowed.heads, pen.color());
    }
}

} // namespace calvenne::render
