#pragma once

#include "DeckModel.h"
#include "PptRecord.h"

#include <QString>

#include <optional>
#include <vector>

namespace calvenne::ppt {

// One slide of the presentation's slide list: where its SlideContainer is
// kept and the texts stored with it in the list, in TextHeaderAtom order
// (what an OutlineTextRefAtom's index counts).
struct OutlineText {
    QString text;
    deck::TextType type = deck::TextType::Other;
    std::optional<PptRecord> style;                      // its StyleTextPropAtom
    std::vector<std::pair<quint32, quint32>> hyperlinks; // as TextHyperlinks gives them
};

struct SlideListEntry {
    std::optional<quint32> persistId; // none when its atom is cut short
    std::optional<quint32> slideId;   // what a slide's master reference names
    std::vector<OutlineText> outlineTexts;
};

// Reads a slide list of a DocumentContainer: the slides' (SlideListWithText,
// instance 0) or the masters' (instance 1). A document without one has no
// slides.
class SlideListParser {
public:
    static constexpr quint16 kSlides = 0;
    static constexpr quint16 kMasters = 1;

    static std::vector<SlideListEntry> parse(QByteArrayView stream, const PptRecord &document,
                                             quint16 list = kSlides);
};

} // namespace calvenne::ppt
