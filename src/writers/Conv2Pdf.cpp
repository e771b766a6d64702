#include "Conv2Pdf.h"

#include "AutomationError.h"
#include "ChosenSlides.h"
#include "FixedTexts.h"
#include "OutputPaths.h"
#include "Progress.h"

namespace calvenne::writers {

// No trap of its own: a failure ends the document and goes to the driver.
void conv2pdf(state::ConverterState &state, const QString &path)
{
    resetProgress(state, *state.Status);
    const int slides = slideCount16(state.Presentation->SlidesCount());
    const QList<int> chosen = chosenSlides(state.Slides, slides);
    // A PDF document has at least one page.
    if (chosen.isEmpty())
        throw automation::AutomationError(QStringLiteral("the presentation has no slides"));
    state.Status->SetStatusText(state::FixedTexts::convertingStatus(path));
    state.Presentation->ExportAsFixedFormat(
        joinPath(state.InputFolder, state.OutputStem + QStringLiteral(".pdf")), chosen);
    state.Status->SetValue(90);
}

} // namespace calvenne::writers
