#pragma once

#include "WordProcessor.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace calvenne::wordprocessor {

struct SampleSlide {
    QString title;
    QStringList bodies; // one shape's text each; may hold U+000B and tabs
};

// A document typed the way the word-processor writer types a deck: per
// slide a bold 12 pt heading, a rule of 50 asterisks and the shapes' texts
// in 10 pt; then the small red bordered closing paragraph, a gradient over
// each heading and its rule, and the page header and footer.
class SampleDocument {
public:
    static const QString kHeaderText;
    static const QString kFooterText;
    static constexpr automation::WordColor kHeaderColor = 0xFF0000;  // blue
    static constexpr automation::WordColor kClosingColor = 0x0000FF; // red

    // Slides with Chinese and Latin text, markup and RTF specials, a line
    // break and a tab, so that every saver's escaping is exercised.
    static std::vector<SampleSlide> deck(int slideCount);
    static automation::WordDocument &compose(automation::WordApp &app,
                                             const std::vector<SampleSlide> &slides);
    // The body's paragraphs as a reader should find them; a manual line
    // break shows as a line of its own.
    static QStringList expectedLines(const std::vector<SampleSlide> &slides);
    static QString heading(int slideNumber, const SampleSlide &slide);
};

} // namespace calvenne::wordprocessor
