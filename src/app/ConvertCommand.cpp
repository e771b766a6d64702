#include "ConvertCommand.h"

#include "Console.h"
#include "FixedTexts.h"
#include "JobsRun.h"
#include "LocalFileSystem.h"
#include "OurEngines.h"
#include "WhitespaceRunPattern.h"

#include <deque>
#include <mutex>

namespace calvenne {

namespace {

// The services of one job, kept alive as long as its state.
struct JobServices {
    explicit JobServices(Console &console) : status(console), messages(console) {}
    OurEngines engines;
    LocalFileSystem fileSystem;
    WhitespaceRunPattern pattern;
    ConsoleStatusSink status;
    ConsoleMessageBox messages;
};

} // namespace

int runConvertCommand(const ConvertOptions &options) {
    Console console(options.quiet);
    ConsoleResults results(console);
    std::mutex servicesMutex;
    std::deque<JobServices> services;

    auto makeState = [&] {
        JobServices *job;
        {
            std::lock_guard lock(servicesMutex);
            job = &services.emplace_back(console);
        }
        auto state = std::make_unique<ConverterState>();
        state->Engines = &job->engines;
        state->FileSystem = &job->fileSystem;
        state->LineBreakPattern = &job->pattern;
        state->MessageBox = &job->messages;
        state->Status = &job->status;
        state->EditionLabel = FixedTexts::editionLabel();
        state->FooterText = FixedTexts::footerText(state->EditionLabel);
        state->Headings = options.headings;
        state->TitleColor = options.headingColor;
        state->GradientColor1 = options.gradientFrom;
        state->GradientColor2 = options.gradientTo;
        return state;
    };

    const RunSummary summary = runConversionInJobs({options.input, options.target}, options.jobs,
                                                   makeState, &results);
    switch (summary.outcome) {
    case RunSummary::Outcome::NoInput:
    case RunSummary::Outcome::InvalidInput:
        return 2;
    case RunSummary::Outcome::AppFailed:
        return 1;
    case RunSummary::Outcome::Ran:
        break;
    }
    return summary.failed > 0 ? 1 : 0;
}

} // namespace calvenne
