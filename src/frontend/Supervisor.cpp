/*
 * Runs a batch of presentations through worker processes and blocks in a nested event loop until
 * the run ends. dispatch writes each worker its next job. read and handle turn the lines it sends
 * back into events, commit or drop its staged output, then dispatch again. When a worker ends,
 * ended fails the job it held and starts another while presentations wait. The loop quits when no
 * worker runs, and s_current lets the interrupt handler and the free functions reach the running
 * supervisor.
 */
#include "Supervisor.h"

#include "AutomationError.h"
#include "InterruptWatch.h"
#include "WorkerProcess.h"
#include "WorkerProtocol.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace calvenne::frontend {

namespace {

using WorkerProtocol::Message;

class Supervisor {
public:
    // presentations, command and events are held by reference and must outlive run; owned is
    // copied.
    Supervisor(const QList<PlannedPresentation> &presentations, const WorkerCommand &command,
               int timeoutSeconds, SupervisorEvents &events,
               const automation::StagedOutput::OwnedNames &owned)
        : m_presentations(presentations), m_command(command), m_timeoutSeconds(timeoutSeconds),
          m_events(events), m_owned(owned)
    {
    }

    void run(int jobs)
    {
        s_current = this;
        // Decided once, before any worker: a forked worker would hold the
        // pipes of a started one open.
        m_forked = m_command.forkedWorker && canForkWorkers();
        // On a signal, the workers' staged output is discarded before the process ends by that
        // same signal.
        InterruptWatch interrupts([this](int signal) {
            endWorkers();
            InterruptWatch::endBy(signal);
        });
        const int workers = int(std::min<qsizetype>(jobs, m_presentations.size()));
        for (int i = 0; i < workers; ++i)
            startWorker();
        // A stop told during a start (from a failed event inside dispatch) has already quit, and
        // quit before exec has no effect, so exec would never return; with no worker running,
        // nothing would quit it either.
        if (m_running > 0 && !m_stopped)
            m_loop.exec();
        s_current = nullptr;
    }

    // Every worker is ended before its output is dropped, so nothing is
    // written after.
    void endWorkers()
    {
        // For a started worker, end disconnects its signals, so ended is never called for it; stop
        // quits the loop itself.
        for (const auto &worker : m_workers) {
            worker->process->end();
            drop(*worker);
        }
    }

    void stop()
    {
        m_stopped = true;
        endWorkers();
        m_loop.quit();
    }

    static inline Supervisor *s_current = nullptr;

private:
    // Held through unique_ptr so its address stays fixed as m_workers grows: the event lambdas and
    // the timer capture it by reference.
    struct Worker {
        // Numbered from 1 in start order; a replacement takes the next number, so ids are not
        // reused.
        int id = 0;
        std::unique_ptr<WorkerProcess> process;
        QTimer timer;
        int job = -1;
        QString staging;     // where the job's output is gathered
        QElapsedTimer clock; // since the job was handed over
        // Output after the last newline read, kept until its line is complete.
        QByteArray pending;
        bool timedOut = false;
    };

    void startWorker()
    {
        auto &worker = *m_workers.emplace_back(std::make_unique<Worker>());
        worker.id = int(m_workers.size());
        WorkerProcess::Events events;
        events.output = [this, &worker] { read(worker); };
        events.finished = [this, &worker](int code, bool crashed) {
            ended(worker, endReason(worker, code, crashed));
        };
        events.cannotStart = [this, &worker](const QString &why) {
            m_cannotStart = true;
            ended(worker, QStringLiteral("the converter could not be started: ") + why);
        };
        worker.timer.setSingleShot(true);
        // The kill makes the worker finish; ended then fails the job with the timeout reason.
        QObject::connect(&worker.timer, &QTimer::timeout, [&worker] {
            worker.timedOut = true;
            worker.process->kill();
        });
        ++m_running;
        // A start that fails is told later from the event loop, as cannotStart, not here.
        worker.process = startWorkerProcess(m_command, m_forked, std::move(events));
        dispatch(worker);
    }

    // Hands the worker the next presentation, or lets it end when none is left.
    void dispatch(Worker &worker)
    {
        worker.job = -1;
        if (m_stopped)
            return;
        // A presentation whose staging folder cannot be made fails at once and the next is tried:
        // with m_next at 2 of 4 and that throwing, index 3 is taken and m_next ends at 4.
        while (worker.job < 0 && m_next < m_presentations.size()) {
            const PlannedPresentation &presentation = m_presentations[m_next++];
            try {
                worker.staging = automation::StagedOutput::begin(presentation.outputFolder());
                worker.job = int(m_next - 1);
            } catch (const automation::AutomationError &error) {
                m_events.failed(presentation, error.description());
            }
        }
        // Closing its input lets the worker exit; its finished event reaches ended, which counts
        // it down.
        if (worker.job < 0) {
            worker.process->closeWriteChannel();
            return;
        }
        const PlannedPresentation &presentation = m_presentations[worker.job];
        worker.process->write(WorkerProtocol::encode(
            {presentation.path, presentation.outputRoot, presentation.folderName, worker.staging}));
        worker.clock.start();
        // Restarted for each job, so the limit holds per presentation: 30 seconds gives 30000 ms.
        if (m_timeoutSeconds > 0)
            worker.timer.start(m_timeoutSeconds * 1000);
    }

    // The job's output goes in place; only then is it reported converted.
    void commit(Worker &worker)
    {
        const PlannedPresentation &presentation = m_presentations[worker.job];
        // A commit that throws drops the staged output and fails the presentation instead.
        try {
            automation::StagedOutput::commit(worker.staging, presentation.outputFolder(), m_owned);
        } catch (const automation::AutomationError &error) {
            drop(worker);
            m_events.failed(presentation, error.description());
            return;
        }
        // Cleared so a later drop does not discard what was just put in place.
        worker.staging.clear();
        m_events.converted(presentation, presentation.outputFolder());
    }

    // The job failed: what it wrote goes, the output folder stays as it was.
    void drop(Worker &worker)
    {
        if (!worker.staging.isEmpty())
            automation::StagedOutput::discard(worker.staging);
        worker.staging.clear();
    }

    void read(Worker &worker)
    {
        worker.pending += worker.process->readAll();
        // Handles each complete line: pending "a\nb" handles "a" and keeps "b"; a line that does
        // not decode is skipped.
        for (qsizetype end = worker.pending.indexOf('\n'); end >= 0;
             end = worker.pending.indexOf('\n')) {
            const QByteArray line = worker.pending.left(end);
            worker.pending.remove(0, end + 1);
            if (const auto message = WorkerProtocol::decodeMessage(line))
                handle(worker, *message);
        }
    }

    void handle(Worker &worker, const Message &message)
    {
        // Lines that come after a job's outcome and before the next job are ignored.
        if (worker.job < 0)
            return;
        const PlannedPresentation &presentation = m_presentations[worker.job];
        // A status leaves the timer running: only an outcome ends the job's time.
        if (message.kind == Message::Kind::Status) {
            if (message.target)
                m_events.progressTarget(worker.id, *message.target);
            m_events.status(worker.id, message.text, message.value);
            return;
        }
        worker.timer.stop();
        // Told before converted or failed, as SupervisorEvents promises.
        m_events.measured(presentation, {message.slides, message.bytes, seconds(worker)});
        if (message.kind == Message::Kind::Converted) {
            commit(worker);
        } else {
            drop(worker);
            m_events.failed(presentation, message.text);
        }
        dispatch(worker);
    }

    static double seconds(const Worker &worker) { return worker.clock.nsecsElapsed() / 1e9; }

    QString endReason(const Worker &worker, int code, bool crashed) const
    {
        // Checked first: the timer's kill also ends the worker by a signal.
        if (worker.timedOut)
            return QStringLiteral("gave up after %1 s (--timeout)").arg(m_timeoutSeconds);
        // The code is read as an exit status only when the worker did not crash, since it is then
        // a signal number.
        if (!crashed && code == WorkerProtocol::kOutOfMemoryStatus)
            return QStringLiteral("out of memory (no room to start a drawing thread)");
        if (crashed)
            return QStringLiteral("the conversion crashed (%1)")
                .arg(QString::fromLocal8Bit(::strsignal(code)));
        return QStringLiteral("the conversion ended without a result (exit status %1)").arg(code);
    }

    // The worker is gone: the presentation it held fails with `reason`, and
    // a new worker takes its place while presentations wait.
    void ended(Worker &worker, const QString &reason)
    {
        worker.timer.stop();
        // A worker killed by a signal meant for the whole run (Ctrl-C reaches
        // every process of the terminal's group) ends with the run.
        InterruptWatch::takePending();
        // Lines still buffered are handled first, so an outcome sent just before the exit is
        // reported rather than lost.
        read(worker);
        if (worker.job >= 0) {
            drop(worker);
            m_events.measured(m_presentations[worker.job], {0, 0, seconds(worker)});
            m_events.failed(m_presentations[worker.job], reason);
            worker.job = -1;
        }
        --m_running;
        // After a start has failed, no worker is started again; once the last running one ends,
        // every waiting presentation fails with the same reason.
        if (m_next < m_presentations.size()) {
            if (!m_cannotStart) {
                startWorker();
            } else if (m_running == 0) {
                while (m_next < m_presentations.size())
                    m_events.failed(m_presentations[m_next++], reason);
            }
        }
        if (m_running == 0)
            m_loop.quit();
    }

    const QList<PlannedPresentation> &m_presentations;
    const WorkerCommand &m_command;
    const int m_timeoutSeconds;
    SupervisorEvents &m_events;
    const automation::StagedOutput::OwnedNames m_owned;
    std::vector<std::unique_ptr<Worker>> m_workers;
    // Index of the next presentation not yet handed out.
    qsizetype m_next = 0;
    int m_running = 0;
    bool m_cannotStart = false;
    bool m_stopped = false;
    bool m_forked = false;
    QEventLoop m_loop;
};

} // namespace

void superviseConversions(const QList<PlannedPresentation> &presentations,
                          const WorkerCommand &command, int jobs, int timeoutSeconds,
                          SupervisorEvents &events,
                          const automation::StagedOutput::OwnedNames &owned)
{
    Supervisor(presentations, command, timeoutSeconds, events, owned).run(jobs);
}

void stopSupervisedRun()
{
    if (Supervisor::s_current)
        Supervisor::s_current->stop();
}

void abandonSupervisedRun(int status)
{
    if (Supervisor::s_current)
        Supervisor::s_current->endWorkers();
    // _Exit runs no destructors or atexit handlers, so the workers are ended first.
    std::_Exit(status);
}

} // namespace calvenne::frontend
