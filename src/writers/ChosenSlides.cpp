/*
 * Resolves a slide selection against a deck of count slides. It rejects a selection that names
 * slides when none of them exists.
 */
#include "ChosenSlides.h"

#include "AutomationError.h"

namespace calvenne::writers {

QList<int> chosenSlides(const state::SlideSelection &selection, int count)
{
    QList<int> slides = selection.slidesOf(count);
    // An all-slides selection of an empty deck returns an empty list without throwing.
    if (slides.isEmpty() && !selection.isAll())
        throw automation::AutomationError(
            QStringLiteral("none of the slides %1 is in the presentation, "
                           "which has %2")
                .arg(selection.text())
                .arg(count));
    return slides;
}

} // namespace calvenne::writers
