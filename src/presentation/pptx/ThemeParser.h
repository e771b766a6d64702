#pragma once

#include "Theme.h"

#include <QByteArray>
#include <QString>

namespace calvenne::pptx {

struct DrawingContext;

// Reads a theme part (a:theme): colour scheme, font scheme and format
// scheme. What it lacks keeps the Office theme's values.
class ThemeParser {
public:
    // `context` gives where the format scheme's colours and pictures go;
    // its theme is not used.
    static Theme parse(const QByteArray &xml, const QString &partName, DrawingContext &context);
    // A theme override part (a:themeOverride, as a chart may carry): the
    // schemes it gives in place of those of `base`.
    static Theme parseOverride(const QByteArray &xml, const QString &partName,
                               DrawingContext &context, Theme base);
};

} // namespace calvenne::pptx
