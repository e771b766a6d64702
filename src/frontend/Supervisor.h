#pragma once

#include "BatchPlan.h"
#include "StagedOutput.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace calvenne::frontend {

// How to start a worker process (see runConvertWorker).
struct WorkerCommand {
    QString program;
    QStringList arguments;
    // The memory each worker may take, in bytes; 0: no limit. A presentation
    // that needs more fails with "out of memory".
    qint64 memoryLimit = 0;
    // The worker's work, where it can be done in a process forked from this
    // one instead of starting `program` (whose start, mostly loading its
    // libraries, would cost more than a small deck's conversion): reads the
    // jobs from `jobs`, writes its messages to `messages` and returns the
    // exit status, as `program` would. Taken only while this process has no
    // thread but the main one (see canForkWorkers); else `program` starts.
    std::function<int(std::FILE *jobs, std::FILE *messages)> forkedWorker = nullptr;
};

// What is known of a presentation's conversion when it ends.
struct ConversionMeasures {
    int slides = 0;   // as far as the presentation was read
    qint64 bytes = 0; // of its output
    double seconds = 0;
};

// What the supervisor reports, on the calling thread.
class SupervisorEvents {
public:
    virtual ~SupervisorEvents() = default;
    virtual void status(int worker, const QString &text, int value) = 0;
    // The percentage a worker's bar is paced toward; told before the status
    // line that carries it.
    virtual void progressTarget(int, int) {}
    virtual void converted(const PlannedPresentation &presentation,
                           const QString &outputFolder) = 0;
    virtual void failed(const PlannedPresentation &presentation, const QString &reason) = 0;
    // Told just before `converted` or `failed` of a presentation a worker took.
    virtual void measured(const PlannedPresentation &, const ConversionMeasures &) {}
};

// Converts the presentations in worker processes, at most `jobs` at once,
// each worker taking one presentation after another. A presentation that
// takes longer than `timeoutSeconds` (0: no limit), or whose worker crashes,
// fails alone: its worker is ended and a new one takes the presentations
// still waiting. Returns when every presentation has been reported.
//
// Each worker writes into a staging folder the supervisor makes; the output
// is put in place (automation::StagedOutput::commit, replacing the stale files `owned`
// names) before the presentation is reported converted, and dropped when it
// fails. SIGINT, SIGTERM and SIGHUP end the workers and drop their output;
// the process then ends by the same signal.
void superviseConversions(const QList<PlannedPresentation> &presentations,
                          const WorkerCommand &command, int jobs, int timeoutSeconds,
                          SupervisorEvents &events,
                          const automation::StagedOutput::OwnedNames &owned = {});

// Stops the run under way, from an event delivered while it runs (a click in
// the window): its workers are ended and their unfinished output is dropped;
// what was not yet reported is not reported, and superviseConversions
// returns.
void stopSupervisedRun();

// Ends the run under way at once, from inside one of its events: its workers
// are ended, their unfinished output is dropped, and the process exits with
// `status`. For a caller that can no longer report what the run does (its
// standard output is gone).
[[noreturn]] void abandonSupervisedRun(int status);

} // namespace calvenne::frontend
