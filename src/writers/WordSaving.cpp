#include "WordSaving.h"

#include "AutomationError.h"
#include "OutputPaths.h"

namespace calvenne {

namespace {

// "rtf" writes base name + ".rtf": a file without an extension would be of
// no use to anyone opening the folder.
constexpr WordSaveFormat SaveFormats[] = {
    {"doc", ".doc", std::nullopt}, {"htm", ".htm", 8},     {"html", ".html", 8},
    {"stxt", ".txt", 2},           {"mht", ".mht", 9},     {"mhtml", ".mhtml", 9},
    {"csshtml", ".html", 10},      {"rtf", ".rtf", 6},     {"xml", ".xml", 11},
};

} // namespace

std::optional<WordSaveFormat> wordSaveFormatFor(const QString &keyword) {
    for (const WordSaveFormat &row : SaveFormats) {
        if (keyword == QLatin1String(row.keyword))
            return row;
    }
    return std::nullopt;
}

void saveAndCloseWordDocument(ConverterState &state, const SkippingSteps &steps) {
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

void abandonWordDocument(ConverterState &state) noexcept {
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
