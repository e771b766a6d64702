#pragma once

#include "AutomationError.h"
#include "DeckModel.h"

#include <QList>
#include <QString>

namespace calvenne::presentation {

// Draws a slide of a deck into a picture file. The readers know nothing of
// drawing: the application that exports slides is handed one, so that only
// the programs that make pictures load the drawing libraries.
class SlideExporter {
public:
    virtual ~SlideExporter() = default;
    // Slide `slide` (from 1) to `path` in the format `filter` names ("JPG").
    // The picture may still be on its way to disk when this returns; a
    // failure to write it is thrown by the next call or by finish().
    // Throws AutomationError.
    virtual void exportSlide(const deck::DeckModel &deck, int slide, const QString &path,
                             const QString &filter) = 0;
    // The presentation is done with (it is closing): returns once every
    // picture asked for is on disk; throws the failure of one that could not
    // be written (AutomationError).
    virtual void finish() {}
    // Slides `slides` (from 1, in that order) as one PDF document at `path`,
    // a page each, complete when this returns. Throws AutomationError; an
    // exporter that makes pictures only makes no documents.
    virtual void exportDocument(const deck::DeckModel &, const QList<int> &, const QString &)
    {
        throw automation::AutomationError(
            QStringLiteral("This application does not make PDF documents"));
    }
};

} // namespace calvenne::presentation
