#pragma once

#include "PptRecord.h"

#include <QString>

#include <optional>
#include <vector>

namespace calvenne::ppt {

// One slide of the presentation's slide list: where its SlideContainer is
// kept and the texts stored with it in the list, in TextHeaderAtom order
// (what an OutlineTextRefAtom's index counts).
struct SlideListEntry {
    std::optional<quint32> persistId;   // none when its atom is cut short
    std::vector<QString> outlineTexts;
};

// Reads the slide list (SlideListWithText, instance 0) of a DocumentContainer.
// A document without one has no slides.
class SlideListParser {
public:
    static std::vector<SlideListEntry> parse(QByteArrayView stream, const PptRecord &document);
};

} // namespace calvenne::ppt
