#pragma once

#include "DeckModel.h"

#include <optional>

namespace calvenne::drawingml {
class PartXmlReader;
}

namespace calvenne::pptx {

struct DrawingContext;

// The fills of DrawingML (a:noFill, a:solidFill, a:gradFill, a:blipFill,
// a:pattFill, a:grpFill) as the model's fills: a gradient keeps its two
// end colours and its direction, a pattern shows its foreground colour,
// a picture fill names the picture (stretched over the shape).
class FillParser {
public:
    // When the reader stands on a fill element, consumes it and gives the
    // fill; else nullopt, the reader not moved.
    static std::optional<deck::Fill> readIfFill(drawingml::PartXmlReader &reader,
                                                DrawingContext &context);

    // The reader stands on a:blipFill; it is consumed. The picture (-1 for
    // none) and the share cut from each side (a:srcRect).
    struct Blip {
        int picture = -1;
        QMarginsF crop;
        std::optional<QSizeF> tileScale; // a:tile: repeated, at this scale
        double opacity = 1.0;            // a:alphaModFix
    };
    static Blip readBlip(drawingml::PartXmlReader &reader, DrawingContext &context);

private:
    static deck::Fill readGradient(drawingml::PartXmlReader &reader, DrawingContext &context);
};

} // namespace calvenne::pptx
