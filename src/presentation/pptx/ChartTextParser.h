#pragma once

#include "ChartModel.h"

namespace calvenne::drawingml {
class PartXmlReader;
}

namespace calvenne::pptx {

struct DrawingContext;

// The text of a chart part: the text properties of its elements (c:txPr)
// and the rich text of its titles (c:rich). Each consumes the element the
// reader stands on.
class ChartTextParser {
public:
    static ChartTextStyle readTextProps(drawingml::PartXmlReader &reader, DrawingContext &drawing);
    // c:title: its text, or none for the automatic one, and its style. The
    // runs of its text carry their paragraph's default run properties
    // under their own.
    static ChartTitle readTitle(drawingml::PartXmlReader &reader, DrawingContext &drawing);
    // The text of a series' name or a title given by reference (c:tx with
    // c:strRef/c:strCache or c:v).
    static QString readPlainText(drawingml::PartXmlReader &reader);
};

} // namespace calvenne::pptx
