#pragma once

#include "SlideSelection.h"

#include <QString>

namespace calvenne::state {

// Where a writer writes and in which target: the run sets the folder and the
// target, the driver the rest for each presentation.
struct OutputTarget {
    QString InputFolder;
    QString OutputStem;
    // The folder the writers write into while a presentation is converted:
    // the hidden folder its output is gathered in until all of it is done.
    // InputFolder + OutputStem names a file in it.
    QString OutputFolder;
    QString TargetType;
    // The slides the picture and PDF targets take; the text and document
    // targets take every slide.
    SlideSelection Slides;
};

} // namespace calvenne::state
