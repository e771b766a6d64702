#pragma once

#include "DeckModel.h"

#include <optional>

namespace calvenne::drawingml {
class PartXmlReader;
}

namespace calvenne::pptx {

struct DrawingContext;

// A text body's own frame settings (a:bodyPr) as far as it sets them; a
// placeholder takes the rest from the placeholder it inherits from.
struct BodyProps {
    std::optional<double> insetLeft, insetTop, insetRight, insetBottom; // EMU
    std::optional<deck::TextBody::Anchor> anchor;
    std::optional<bool> wrap;
    std::optional<deck::TextBody::Flow> flow;
    std::optional<double> fontScale;            // percent
    std::optional<double> lineSpacingReduction; // percent
    std::optional<bool> shrinkOnOverflow;       // text fitted to its box

    void inheritFrom(const BodyProps &below);
    void applyTo(deck::TextBody &body) const;
};

// Text formatting of DrawingML into the model's properties. Colours go
// through the context's colour table; theme font names are replaced by
// the theme's fonts. While parts are read, ParagraphProps::indent holds
// the file's value, the first line's offset from the left margin, because
// margin and offset are inherited one by one; ModelIndents makes it the
// model's position from the text area's edge.
class TextPropsParser {
public:
    // a:rPr, a:defRPr, a:endParaRPr.
    static deck::CharProps readCharProps(drawingml::PartXmlReader &reader, DrawingContext &context);
    // a:pPr and the levels of a list style: the paragraph's properties and
    // its default run properties; the paragraph's level (0..8) into
    // `level` when given.
    static deck::TextStyleLevel readParagraphProps(drawingml::PartXmlReader &reader,
                                                   DrawingContext &context, int *level = nullptr);
    // a:lstStyle, p:titleStyle, p:defaultTextStyle ...: levels 1 to 5 (the
    // model's five; deeper ones are left out), each over a:defPPr; nothing
    // when the element sets no level.
    static std::optional<deck::ListStyle> readListStyle(drawingml::PartXmlReader &reader,
                                                        DrawingContext &context);
    // a:bodyPr.
    static BodyProps readBodyProps(drawingml::PartXmlReader &reader);
    // Which way a "vert" attribute sets text; nothing when it is not given.
    static std::optional<deck::TextBody::Flow> flowOf(QStringView vert);
};

} // namespace calvenne::pptx
