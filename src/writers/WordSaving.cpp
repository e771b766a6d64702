#include "WordSaving.h"

#include "AutomationError.h"
#include "OutputPaths.h"

namespace calvenne {

const TargetType *wordSaveFormatFor(const QString &keyword)
{
    const TargetType *row = findTargetType(keyword);
    return row && row->writer == TargetWriter::WordDocument ? row : nullptr;
}

void saveAndCloseWordDocument(ConverterState &state, const SkippingSteps &steps)
{
    std::optional<AutomationError> saveFailure;
    const auto row = wordSaveFormatFor(state.TargetType);
    if (!row) {
        saveFailure = AutomationError(
            QStringLiteral("No document format for the target \"%1\"").arg(state.TargetType));
    } else {
        const QString fileName =
            joinPath(state.InputFolder, state.OutputStem + QLatin1String(row->ending));
        try {
            state.WordDoc->SaveAs(fileName, row->format);
        } catch (const AutomationError &error) {
            if (!steps.skipping())
                throw;
            saveFailure = error;
        }
    }

    int templates = 0;
    steps([&] { templates = state.WordApp->TemplatesCount(); });
    for (int t = 1; t <= templates; ++t)
        steps([&] { state.WordApp->SetTemplateSaved(t, true); });
    steps([&] { state.WordDoc->SetSaved(true); });
    steps([&] { state.WordDoc->Close(); });
    steps([&] { state.WordApp->Quit(); });

    // Reporting a presentation as converted when its document was not
    // written would hide lost output.
    if (saveFailure)
        throw *saveFailure;
}

void abandonWordDocument(ConverterState &state) noexcept
{
    if (!state.WordApp)
        return;
    try {
        if (state.WordDoc) {
            state.WordDoc->SetSaved(true);
            state.WordDoc->Close();
        }
    } catch (const AutomationError &) {
    }
    try {
        state.WordApp->Quit();
    } catch (const AutomationError &) {
    }
}

} // namespace calvenne
