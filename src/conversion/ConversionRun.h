#pragma once

#include "ConversionRequest.h"
#include "ConverterState.h"
#include "InputResolution.h"
#include "PresentationObserver.h"
#include "StagedOutput.h"

#include <optional>

namespace calvenne::conversion {

struct RunSummary {
    enum class Outcome {
        NoInput,      // empty input text: nothing started
        InvalidInput, // neither a folder nor a presentation: nothing started
        AppFailed,    // the presentation application could not be started
        Ran,
    };
    Outcome outcome = Outcome::Ran;
    int converted = 0;
    int failed = 0;
};

// One convert command: checks the request, starts the presentation
// application, converts every presentation the input names and quits the
// application again.
RunSummary runConversion(state::ConverterState &state, const state::ConversionRequest &request,
                         PresentationObserver *observer = nullptr);

// Shows the message for an input text that names nothing to convert (empty,
// or neither a folder nor a presentation) and returns true; false for an
// input a run can take.
bool reportUnusableInput(state::ConverterState &state, const ResolvedInput &input);

// Creates the presentation application, makes it visible and hides its frame
// window. Throws AutomationError.
void startPresentationApp(state::ConverterState &state);

// Sets the run's folder and target and starts the presentation application;
// shows the failure message and returns false when it cannot start.
bool beginRun(state::ConverterState &state, const QString &inputFolder, const QString &target);

// Quits the presentation application at the end of a run; a failure to
// quit changes nothing for the presentations converted.
void quitPresentationApp(state::ConverterState &state);

// The message shown for a presentation that failed from its opening on.
void showOfficeFailure(state::ConverterState &state);

// The message shown for a presentation that could not be converted.
void showPresentationFailure(state::ConverterState &state, const QString &path,
                             const QString &reason);

// The presentations of a folder run; when the folder cannot be listed the
// observer is told and nothing is returned.
std::optional<QStringList> listFolderOrReport(automation::FileSystem &fileSystem,
                                              const QString &folder,
                                              PresentationObserver *observer);

// Where one presentation's output goes.
struct OutputPlace {
    // The output folder's name inside state.InputFolder; the presentation's
    // base name when empty.
    QString folderName;
    // A hidden folder the caller made with automation::StagedOutput::begin and commits
    // itself; when empty, processppt stages and commits the output.
    QString stagingFolder;
};

// Converts one presentation: opens it, runs the writer of state.TargetType
// into a staging folder, closes it, puts the output in place and reports.
// The output is all or nothing: a failure leaves the output folder as it
// was. No failure escapes: any exception, out of memory included, is this
// presentation's failure. Returns whether the presentation was converted.
bool processppt(state::ConverterState &state, const QString &path,
                PresentationObserver *observer = nullptr, const OutputPlace &place = {});

// The writer for a target keyword.
void runWriter(state::ConverterState &state, const QString &path);

// The output files a target's run owns as a set, for automation::StagedOutput::commit.
automation::StagedOutput::OwnedNames ownedOutputNames(const QString &target);

} // namespace calvenne::conversion
