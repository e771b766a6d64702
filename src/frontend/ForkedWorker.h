#pragma once

#include "WorkerProcess.h"

#include <QSocketNotifier>

#include <sys/types.h>

namespace calvenne::frontend {

// A worker forked from this process: the same program with its libraries
// already loaded and relocated, so it starts at the cost of a fork rather
// than of a program's start. It talks over one socket, which is its standard
// input and output, as a started worker's pipes are.
class ForkedWorker final : public WorkerProcess {
public:
    // Returns null when none can be forked or watched (a kernel without
    // pidfd_open).
    static std::unique_ptr<ForkedWorker> start(const WorkerCommand &command, Events events);
    ~ForkedWorker() override;

    void write(const QByteArray &bytes) override;
    QByteArray readAll() override;
    void closeWriteChannel() override;
    void kill() override;
    void end() override;

private:
    ForkedWorker(pid_t pid, int socket, int pidFd, Events events);
    void exited();
    void release();

    pid_t m_pid;
    int m_socket;
    int m_pidFd;
    Events m_events;
    QSocketNotifier m_output;
    QSocketNotifier m_exit;
};

} // namespace calvenne::frontend
