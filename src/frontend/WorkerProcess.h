#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace calvenne::frontend {

struct WorkerCommand;

// A worker process as its supervisor sees it: jobs are written in, messages
// are read out, and it ends. What it does is told through `Events`, on the
// event loop.
class WorkerProcess {
public:
    struct Events {
        std::function<void()> output; // there are messages to read
        // `crashed`: ended by the signal `code`; else exited with status `code`.
        std::function<void(int code, bool crashed)> finished;
        std::function<void(const QString &reason)> cannotStart;
    };

    virtual ~WorkerProcess() = default;
    virtual void write(const QByteArray &bytes) = 0;
    virtual QByteArray readAll() = 0;
    // No more jobs: the worker ends once it has converted what it was given.
    virtual void closeWriteChannel() = 0;
    // Kills it; `finished` follows.
    virtual void kill() = 0;
    // Kills it if it runs and waits until it is gone, telling nothing more.
    virtual void end() = 0;
};

// Starts a worker as `command` says: a process forked from this one when
// `forked` (see WorkerCommand::forkedWorker), else its program.
std::unique_ptr<WorkerProcess> startWorkerProcess(const WorkerCommand &command, bool forked,
                                                  WorkerProcess::Events events);

// Whether a worker may be forked from this process now: only while it has no
// thread but the main one, since a fork copies only the calling thread and
// any lock another thread held stays locked in the child.
bool canForkWorkers();

} // namespace calvenne::frontend
