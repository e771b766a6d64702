#pragma once

#include "DeckModel.h"
#include "PptRecord.h"

#include <optional>
#include <vector>

namespace calvenne::ppt {

// What a slide or master container says about itself besides its drawing:
// the master it follows and how (SlideAtom), its own colour scheme, and a
// master's text styles.
struct SheetFacts {
    std::optional<quint32> masterId; // the master's slide id
    bool followMasterObjects = true;
    bool followMasterScheme = true;
    bool followMasterBackground = true;
    std::optional<deck::ColourScheme> scheme;
    std::optional<deck::HeaderFooter> headerFooter; // the slide's own settings
};

class SheetFactsParser {
public:
    static SheetFacts facts(QByteArrayView stream, const PptRecord &sheet);
    // The headers and footers container of `instance` among the children
    // of `parent` (a slide's own: 0; the document's for slides: 3).
    static std::optional<deck::HeaderFooter>
    headerFooter(QByteArrayView stream, const PptRecord &parent, quint16 instance);
    // The TxMasterStyleAtoms of a master into `styles`; false when it has none.
    static bool readTextStyles(QByteArrayView stream, const PptRecord &sheet,
                               const std::vector<QString> &fonts, deck::TextStyles &styles);
};

} // namespace calvenne::ppt
