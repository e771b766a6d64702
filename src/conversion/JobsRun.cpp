/*
 * Runs a folder conversion on several threads, each worker with its own ConverterState and
 * presentation application. All workers take presentation indexes from one shared atomic counter,
 * so each file goes to exactly one worker. The calling thread runs the first worker itself on the
 * state it built first, then joins the others before the atomic tallies are copied into the
 * summary.
 */
#include "JobsRun.h"

#include "InputResolution.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace calvenne {

RunSummary runConversionInJobs(const ConversionRequest &request, int jobs,
                               const std::function<std::unique_ptr<ConverterState>()> &makeState,
                               PresentationObserver *observer) {
    // Built even for a single job, because its FileSystem is what resolves and lists the input.
    std::unique_ptr<ConverterState> first = makeState();
    if (jobs <= 1)
        return runConversion(*first, request, observer);
    const ResolvedInput input = resolveInput(*first->FileSystem, request.input);
    if (input.kind != ResolvedInput::Kind::Folder)
        return runConversion(*first, request, observer);

    RunSummary summary;
    const auto listed = listFolderOrReport(*first->FileSystem, input.inputFolder, observer);
    if (!listed) {
        summary.failed = 1;
        return summary;
    }
    const QStringList &presentations = *listed;

    std::atomic<int> next{0};
    std::atomic<int> converted{0};
    std::atomic<int> failed{0};
    std::atomic<bool> appFailed{false};
    auto work = [&](ConverterState &state) {
        // A worker whose application fails to start takes no files, and the other workers drain
        // the counter without it.
        if (!beginRun(state, input.inputFolder, request.target)) {
            appFailed = true;
            return;
        }
        for (int i = next++; i < presentations.size(); i = next++) {
            if (processppt(state, presentations[i], observer))
                ++converted;
            else
                ++failed;
        }
        quitPresentationApp(state);
    };

    // No more workers than files and at least one: jobs 4 with 2 files gives 2 workers, and with 0
    // files gives 1.
    const int workers = std::min<int>(jobs, std::max<int>(1, int(presentations.size())));
    std::vector<std::unique_ptr<ConverterState>> states;
    states.push_back(std::move(first));
    for (int i = 1; i < workers; ++i)
        states.push_back(makeState());
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i)
        threads.emplace_back(work, std::ref(*states[std::size_t(i)]));
    work(*states[0]);
    for (std::thread &thread : threads)
        thread.join();

    summary.converted = converted;
    summary.failed = failed;
    // AppFailed only when files were left untouched: with 5 files, one failed worker and another
    // that handled all 5, the outcome is not changed.
    if (appFailed && converted + failed < presentations.size())
        summary.outcome = RunSummary::Outcome::AppFailed;
    return summary;
}

} // namespace calvenne
