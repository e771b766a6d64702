/*
 * Drives one convert command from the user's input text to output folders beside the
 * presentations. runConversion resolves the input and refuses empty or invalid input. It then
 * starts the presentation application through beginRun and, for a folder, lists its presentations.
 * Each presentation goes to processppt with a folder name from OutputFolderNames, and the
 * application is quit at the end. processppt opens one presentation, lets runWriter pick the
 * writer from the target's row, and stages the writer's files through StagedOutput, so a failure
 * discards them. The shared ConverterState carries the folder, target, application, open
 * presentation, output folder and stem between these steps, so beginRun must come before any
 * processppt.
 */
#include "ConversionRun.h"

#include "AutomationError.h"
#include "Conv2Other.h"
#include "Conv2Pdf.h"
#include "Conv2Pic.h"
#include "Conv2Txt.h"
#include "FixedTexts.h"
#include "InputResolution.h"
#include "OutputFolderNames.h"
#include "OutputPaths.h"

#include <QFileInfo>

#include <new>

namespace calvenne::conversion {

void showOfficeFailure(state::ConverterState &state)
{
    state.MessageBox->Show(state::FixedTexts::officeFailureText(state.EditionLabel),
                           state::FixedTexts::officeFailureTitle(),
                           automation::MessageIcon::Information,
                           automation::MessageButtons::OkCancel);
}

void showPresentationFailure(state::ConverterState &state, const QString &path,
                             const QString &reason)
{
    state.MessageBox->Show(state::FixedTexts::presentationFailureText(path, reason), QString(),
                           automation::MessageIcon::Error, automation::MessageButtons::Ok);
}

void quitPresentationApp(state::ConverterState &state)
{
    // Only AutomationError is caught here; any other exception from Quit still reaches
    // runConversion's caller.
    try {
        state.PowerPointApp->Quit();
    } catch (const automation::AutomationError &) {
        // The run is over either way; nothing is waiting for the answer.
    }
}

void startPresentationApp(state::ConverterState &state)
{
    // A step that throws leaves state.PowerPointApp holding the application already created; the
    // frame window is looked up only after the application is made visible.
    state.PowerPointApp = state.Engines->CreatePresentationApp();
    state.PowerPointApp->SetVisible(true);
    state.PowerPointWindow = state.PowerPointApp->FindFrameWindow();
    state.PowerPointApp->HideWindow(state.PowerPointWindow);
}

bool beginRun(state::ConverterState &state, const QString &inputFolder, const QString &target)
{
    // The folder and target are stored before the start is tried, so they stay set even when false
    // is returned.
    state.InputFolder = inputFolder;
    state.TargetType = target;
    try {
        startPresentationApp(state);
    } catch (const automation::AutomationError &) {
        showOfficeFailure(state);
        return false;
    }
    return true;
}

void runWriter(state::ConverterState &state, const QString &path)
{
    // A keyword without a row still goes to the word processor, whose saving
    // step reports that it has no format for it.
    const state::TargetType *row = state::findTargetType(state.TargetType);
    switch (row ? row->writer : state::TargetWriter::WordDocument) {
    case state::TargetWriter::Pictures: writers::conv2pic(state, path); break;
    case state::TargetWriter::PlainText: writers::conv2txt(state, path); break;
    case state::TargetWriter::WordDocument: writers::conv2other(state, path); break;
    case state::TargetWriter::Pdf: writers::conv2pdf(state, path); break;
    }
}

std::optional<QStringList> listFolderOrReport(automation::FileSystem &fileSystem,
                                              const QString &folder, PresentationObserver *observer)
{
    try {
        return listPresentations(fileSystem, folder);
    } catch (const automation::AutomationError &error) {
        // The folder vanished or cannot be read: there is nothing to convert.
        if (observer)
            observer->failed(folder, error.description());
        // A nullopt makes runConversion count the unlistable folder itself as one failure.
        return std::nullopt;
    }
}

namespace {

// What an exception that is not the object model's own says to a user.
QString reasonOf(const std::exception &error)
{
    // bad_alloc gets a fixed phrase; any other std::exception passes its what() text, decoded with
    // the local 8-bit encoding.
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return QStringLiteral("out of memory");
    return QString::fromLocal8Bit(error.what());
}

} // namespace

automation::StagedOutput::OwnedNames ownedOutputNames(const QString &target)
{
    // Only the Pictures writer owns its output names as a set: slide-picture names with the row's
    // ending that this run did not write are removed at commit. Every other target, or a keyword
    // with no row, gets an empty OwnedNames, the same as commit's default.
    const state::TargetType *row = state::findTargetType(target);
    if (row && row->writer == state::TargetWriter::Pictures) {
        const QString ending = QLatin1String(row->ending);
        return [ending](const QString &fileName) {
            return writers::isSlidePictureName(fileName, ending);
        };
    }
    return {};
}

bool processppt(state::ConverterState &state, const QString &path, PresentationObserver *observer,
                const OutputPlace &place)
{
    QString outputFolder;
    // With no staging folder from the caller, processppt makes, commits and, on failure, discards
    // its own. A caller-given folder is left for the caller to commit or discard.
    QString staging = place.stagingFolder;
    const bool committing = staging.isEmpty();
    std::optional<QString> failure;
    try {
        state.Status->SetStatusVisible(true);
        state.Status->SetStatusText(state::FixedTexts::convertingStatus(path));
        const QString baseName = state.FileSystem->GetBaseName(path);
        outputFolder = writers::joinPath(state.InputFolder,
                                         place.folderName.isEmpty() ? baseName : place.folderName);
        if (committing)
            staging = automation::StagedOutput::begin(outputFolder);
        // The writers write into the staging folder; nothing reaches the
        // output folder before the whole presentation is done.
        state.OutputFolder = staging;
        // The stem comes from the staging folder's own name, not from outputFolder, since the
        // writers write there.
        state.OutputStem = writers::outputStemFor(QFileInfo(staging).fileName(), baseName);

        state.Presentation = state.PowerPointApp->Open(path);
        runWriter(state, path);
        // The presentation is closed and released before the commit, so a commit that throws is
        // reported like any other failure of this presentation.
        state.Presentation->Close();
        state.Presentation.reset();
        if (committing)
            automation::StagedOutput::commit(staging, outputFolder,
                                             ownedOutputNames(state.TargetType));
        // The completed status and a full bar are set only once the commit has succeeded.
        state.Status->SetStatusText(state::FixedTexts::completedStatus(path));
        state.Status->SetValue(100);
    } catch (const automation::AutomationError &error) {
        // Every exception becomes a reason text, so failure has a value exactly when the try block
        // did not run to its end.
        failure = error.description();
    } catch (const std::exception &error) {
        failure = reasonOf(error);
    } catch (...) {
        failure = QStringLiteral("an unexpected error");
    }
    if (failure) {
        // An empty staging here means begin, or a step before it, threw before any folder was
        // made, so there is nothing to discard.
        if (committing && !staging.isEmpty())
            automation::StagedOutput::discard(staging);
        // The reason is what a user can act on: the file is missing,
        // damaged or encrypted. The advice to reinstall the office suite is
        // kept for an engine that cannot start.
        showPresentationFailure(state, path, *failure);
        if (observer)
            observer->failed(path, *failure);
        return false;
    }
    // The observer gets the final output folder, not the staging folder, including when the caller
    // commits.
    if (observer)
        observer->converted(path, outputFolder);
    return true;
}

bool reportUnusableInput(state::ConverterState &state, const ResolvedInput &input)
{
    // Only Empty and Invalid are refused; a folder or a presentation goes on to a run.
    if (input.kind == ResolvedInput::Kind::Empty) {
        state.MessageBox->Show(state::FixedTexts::noInputText(), state::FixedTexts::noInputTitle(),
                               automation::MessageIcon::Information,
                               automation::MessageButtons::OkCancel);
        return true;
    }
    if (input.kind == ResolvedInput::Kind::Invalid) {
        state.MessageBox->Show(
            state::FixedTexts::invalidInputText(), state::FixedTexts::invalidInputTitle(),
            automation::MessageIcon::Error, automation::MessageButtons::OkCancel);
        return true;
    }
    return false;
}

RunSummary runConversion(state::ConverterState &state, const state::ConversionRequest &request,
                         PresentationObserver *observer)
{
    RunSummary summary;
    const ResolvedInput input = resolveInput(*state.FileSystem, request.input);
    if (reportUnusableInput(state, input)) {
        summary.outcome = input.kind == ResolvedInput::Kind::Empty
                              ? RunSummary::Outcome::NoInput
                              : RunSummary::Outcome::InvalidInput;
        return summary;
    }

    if (!beginRun(state, input.inputFolder, request.target)) {
        summary.outcome = RunSummary::Outcome::AppFailed;
        return summary;
    }

    QStringList presentations = input.presentations;
    if (input.kind == ResolvedInput::Kind::Folder) {
        const auto listed = listFolderOrReport(*state.FileSystem, input.inputFolder, observer);
        // An unlistable folder gives an empty list and one failure, and the run still ends by
        // quitting the application.
        presentations = listed.value_or(QStringList());
        summary.failed += listed ? 0 : 1;
    }
    // A folder may hold talk.ppt and talk.pptx: each gets a folder of its own.
    OutputFolderNames folderNames;
    for (const QString &path : presentations) {
        // No staging folder is passed, so processppt stages and commits each presentation itself;
        // a failed presentation is counted and the loop goes on.
        if (processppt(state, path, observer, {folderNames.claim(state.InputFolder, path), {}}))
            ++summary.converted;
        else
            ++summary.failed;
    }
    // Reached after every listed presentation has been tried, failed ones included.
    quitPresentationApp(state);
    return summary;
}

} // namespace calvenne::conversion
