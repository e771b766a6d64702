#pragma once

#include "WorkerProcess.h"

#include <QProcess>

namespace calvenne::frontend {

// A worker that is a program of its own, started anew.
class StartedWorker final : public WorkerProcess {
public:
    StartedWorker(const WorkerCommand &command, Events events);
    void write(const QByteArray &bytes) override { m_process.write(bytes); }
    QByteArray readAll() override { return m_process.readAllStandardOutput(); }
    void closeWriteChannel() override { m_process.closeWriteChannel(); }
    void kill() override { m_process.kill(); }
    void end() override;

private:
    QProcess m_process;
};

} // namespace calvenne::frontend
