#pragma once

#include "CaptionLayout.h"
#include "Colour.h"

#include <QString>

#include <optional>
#include <vector>

class QFontMetricsF;

namespace calvenne::progressbar {

struct BarPaintState;

// One two-colour gradient rectangle (edges, right and bottom exclusive).
struct GradientBand {
    int direction = 0; // 0 left to right, 1 top to bottom
    Colour start = 0;
    Colour end = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The whole drawing worked out before anything is painted: the window shape,
// the gradient bands, the outline and the caption copies.
struct BarGeometry {
    std::optional<double> percent; // none while the bar has no range (Max 0)
    int fillLength = 0;
    int shapeRight = 0; // window shape from (0,0) to here, exclusive
    int shapeBottom = 0;
    int outlineRight = 0; // outline from (0,0) to here, exclusive
    int outlineBottom = 0;
    int cornerEllipse = 0;
    Colour outlineColour = 0;
    std::vector<GradientBand> bands;
    QString caption;
    std::vector<CaptionLayout::CaptionCopy> captionCopies;

    static BarGeometry compute(const BarPaintState &state, const QFontMetricsF &metrics);
};

} // namespace calvenne::progressbar
