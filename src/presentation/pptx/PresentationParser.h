#pragma once

#include "DeckModel.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace calvenne::pptx {

struct DrawingContext;

// The presentation part as the slides need it: the relationship ids of the
// slides in the order of the slide list, which is the show order (not the
// order of the slide part names); the slide size; the number of the first
// slide; the default text style of shapes that are no placeholders.
struct PresentationInfo {
    QStringList slideIds;
    std::optional<QSizeF> slideSize;
    int firstSlideNumber = 1;
    deck::ListStyle defaultTextStyle;
};

class PresentationParser {
public:
    // The default text style's theme fonts stay named ("+mn-lt") for each
    // master's theme to fill in.
    static PresentationInfo parse(const QByteArray &xml, const QString &partName,
                                  DrawingContext &context);
};

} // namespace calvenne::pptx
