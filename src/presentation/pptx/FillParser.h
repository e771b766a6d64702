#pragma once

#include "DeckModel.h"

#include <optional>

namespace calvenne {

struct DrawingContext;
class PartXmlReader;

// The fills of DrawingML (a:noFill, a:solidFill, a:gradFill, a:blipFill,
// a:pattFill, a:grpFill) as the model's fills: a gradient keeps its two
// end colours and its direction, a pattern shows its foreground colour,
// a picture fill names the picture (stretched over the shape).
class FillParser {
public:
    // When the reader stands on a fill element, consumes it and gives the
    // fill; else nullopt, the reader not moved.
    static std::optional<Fill> readIfFill(PartXmlReader &reader, DrawingContext &context);

    // The reader stands on a:blipFill; it is consumed. The picture (-1 for
    // none) and the share cut from each side (a:srcRect).
    struct Blip {
        int picture = -1;
        QMarginsF crop;
        std::optional<QSizeF> tileScale; // a:tile: repeated, at this scale
        double opacity = 1.0;            // a:alphaModFix
    };
    static Blip readBlip(PartXmlReader &reader, DrawingContext &context);

private:
    static Fill readGradient(PartXmlReader &reader, DrawingContext &context);
};

} // namespace calvenne
