#include "StartedWorker.h"

#include "Supervisor.h"
#include "WorkerLimits.h"

namespace calvenne::frontend {

StartedWorker::StartedWorker(const WorkerCommand &command, Events events)
{
    // A worker's own standard error (a sanitizer's report, say) reaches the user.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setChildProcessModifier(
        [limit = command.memoryLimit] { applyWorkerLimits(limit, 0); });
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, events.output);
    QObject::connect(&m_process, &QProcess::finished,
                     [finished = events.finished](int code, QProcess::ExitStatus status) {
                         finished(code, status == QProcess::CrashExit);
                     });
    // Told from the event loop, as everything else is, not from inside the
    // start: the supervisor has not yet taken this worker in.
    QObject::connect(&m_process, &QProcess::errorOccurred,
                     [this, cannotStart = events.cannotStart](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             QMetaObject::invokeMethod(
                                 &m_process,
                                 [cannotStart, why = m_process.errorString()] { cannotStart(why); },
                                 Qt::QueuedConnection);
                     });
    m_process.start(command.program, command.arguments);
}

void StartedWorker::end()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.disconnect();
    m_process.kill();
    m_process.waitForFinished(-1);
}

} // namespace calvenne::frontend
