/*
 * Ends the word-processor part of a writer. It either saves the document in the format of the
 * target's table row and shuts the word processor down, or abandons the document after a failure.
 */
#include "WordSaving.h"

#include "AutomationError.h"
#include "OutputPaths.h"

namespace calvenne::writers {

const state::TargetType *wordSaveFormatFor(const QString &keyword)
{
    const state::TargetType *row = state::findTargetType(keyword);
    return row && row->writer == state::TargetWriter::WordDocument ? row : nullptr;
}

void saveAndCloseWordDocument(const state::OutputTarget &target, state::WordSession &session,
                              const SkippingSteps &steps)
{
    std::optional<automation::AutomationError> saveFailure;
    // row is nullptr for a keyword missing from the table or belonging to another writer.
    const auto row = wordSaveFormatFor(target.TargetType);
    // An unknown keyword is held back and thrown only after shutdown, whether or not skipping has
    // started.
    if (!row) {
        saveFailure = automation::AutomationError(
            QStringLiteral("No document format for the target \"%1\"").arg(target.TargetType));
    } else {
        const QString fileName =
            joinPath(target.InputFolder, target.OutputStem + QLatin1String(row->ending));
        try {
            session.WordDoc->SaveAs(fileName, row->format);
        } catch (const automation::AutomationError &error) {
            // Before skipping starts, a failed save leaves at once, without the shutdown steps
            // below.
            if (!steps.skipping())
                throw;
            saveFailure = error;
        }
    }

    int templates = 0;
    steps([&] { templates = session.WordApp->TemplatesCount(); });
    for (int t = 1; t <= templates; ++t)
        steps([&] { session.WordApp->SetTemplateSaved(t, true); });
    steps([&] { session.WordDoc->SetSaved(true); });
    steps([&] { session.WordDoc->Close(); });
    steps([&] { session.WordApp->Quit(); });

    // Reporting a presentation as converted when its document was not
    // written would hide lost output.
    if (saveFailure)
        throw *saveFailure;
}

void abandonWordDocument(state::WordSession &session) noexcept
{
    if (!session.WordApp)
        return;
    // Close and Quit are guarded separately, so a failed Close still lets Quit run.
    try {
        if (session.WordDoc) {
            session.WordDoc->SetSaved(true);
            session.WordDoc->Close();
        }
    } catch (const automation::AutomationError &) {
    }
    try {
        session.WordApp->Quit();
    } catch (const automation::AutomationError &) {
    }
}

} // namespace calvenne::writers
