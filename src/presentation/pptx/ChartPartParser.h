#pragma once

#include "ChartModel.h"

namespace calvenne::drawingml {
class PartXmlReader;
}

namespace calvenne::pptx {

struct DrawingContext;

class ChartPartParser {
public:
    // The reader stands on a chart part's root element (c:chartSpace); it is
    // consumed. Column, bar, line, scatter and pie plots are kept (scatter
    // plots as lines of their y values), at most so many series and points
    // as anyone reads; the rest of the part is skipped.
    static ChartModel read(drawingml::PartXmlReader &reader, DrawingContext &drawing);
};

} // namespace calvenne::pptx
