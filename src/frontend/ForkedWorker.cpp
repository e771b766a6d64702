#include "ForkedWorker.h"

#include "Supervisor.h"
#include "WorkerLimits.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace calvenne::frontend {

namespace {

// The supervisor's ends of every forked worker's socket and pidfd: a worker
// forked later closes them, so that it holds no other worker's channel open
// (which would keep that worker from seeing the end of its jobs).
std::vector<int> &supervisorDescriptors()
{
    static std::vector<int> descriptors;
    return descriptors;
}

void forget(int descriptor)
{
    auto &descriptors = supervisorDescriptors();
    descriptors.erase(std::remove(descriptors.begin(), descriptors.end(), descriptor),
                      descriptors.end());
}

// In the forked child: becomes the worker and never returns into the
// supervisor's code.
[[noreturn]] void becomeWorker(const WorkerCommand &command, int channel, qint64 inherited,
                               pid_t supervisor)
{
    applyWorkerLimits(command.memoryLimit, inherited);
    // The supervisor may have ended before the death signal was asked for.
    if (::getppid() != supervisor)
        ::_exit(1);
    for (const int descriptor : supervisorDescriptors())
        ::close(descriptor);
    // The supervisor's handlers of interrupts are its own; a worker takes
    // them as a started program would.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The channel becomes standard input and output, as a started worker's
    // pipes are, so that nothing it prints reaches the supervisor's output.
    if (::dup2(channel, STDIN_FILENO) < 0 || ::dup2(channel, STDOUT_FILENO) < 0)
        ::_exit(127);
    ::close(channel);
    std::FILE *jobs = ::fdopen(STDIN_FILENO, "r");
    std::FILE *messages = ::fdopen(STDOUT_FILENO, "w");
    if (!jobs || !messages)
        ::_exit(127);
    int status = 1;
    try {
        status = command.forkedWorker(jobs, messages);
    } catch (...) {
        // As an exception that leaves a started worker's main would.
        std::terminate();
    }
    std::fflush(messages);
    // _exit: the supervisor's objects and buffered streams are the
    // supervisor's, not to be destroyed or written out a second time here.
    ::_exit(status);
}

} // namespace

std::unique_ptr<ForkedWorker> ForkedWorker::start(const WorkerCommand &command, Events events)
{
    int channel[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
        return nullptr;
    const qint64 inherited = command.memoryLimit > 0 ? mappedDataBytes() : 0;
    // Nothing buffered is written twice, by the worker too.
    std::fflush(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        becomeWorker(command, channel[1], inherited, parent);
    }
    ::close(channel[1]);
    if (pid < 0) {
        ::close(channel[0]);
        return nullptr;
    }
    // Readable when the worker ends, whichever way.
    const int pidFd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidFd < 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(channel[0]);
        return nullptr;
    }
    return std::unique_ptr<ForkedWorker>(
        new ForkedWorker(pid, channel[0], pidFd, std::move(events)));
}

ForkedWorker::ForkedWorker(pid_t pid, int socket, int pidFd, Events events)
    : m_pid(pid), m_socket(socket), m_pidFd(pidFd), m_events(std::move(events)),
      m_output(socket, QSocketNotifier::Read), m_exit(pidFd, QSocketNotifier::Read)
{
    supervisorDescriptors().push_back(m_socket);
    supervisorDescriptors().push_back(m_pidFd);
    QObject::connect(&m_output, &QSocketNotifier::activated, [this] { m_events.output(); });
    QObject::connect(&m_exit, &QSocketNotifier::activated, [this] { exited(); });
}

ForkedWorker::~ForkedWorker()
{
    end();
    release();
}

void ForkedWorker::write(const QByteArray &bytes)
{
    // A job is a line of a few kilobytes, written when the worker waits for
    // one: the socket takes it whole. MSG_NOSIGNAL: a worker that is gone
    // shows when it is reaped, not as a SIGPIPE here.
    qsizetype written = 0;
    while (m_socket >= 0 && written < bytes.size()) {
        const ssize_t sent = ::send(m_socket, bytes.constData() + written,
                                    std::size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return;
        written += sent;
    }
}

QByteArray ForkedWorker::readAll()
{
    QByteArray bytes;
    if (m_socket < 0)
        return bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t received = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (received > 0) {
            bytes.append(buffer, received);
            continue;
        }
        if (received < 0 && errno == EINTR)
            continue;
        // The end of the stream stays readable: no more notices of it; the
        // worker's end is told by its pidfd.
        if (received == 0)
            m_output.setEnabled(false);
        return bytes;
    }
}

void ForkedWorker::closeWriteChannel()
{
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_WR);
}

void ForkedWorker::kill()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
}

void ForkedWorker::end()
{
    if (m_pid <= 0)
        return;
    m_output.setEnabled(false);
    m_exit.setEnabled(false);
    ::kill(m_pid, SIGKILL);
    while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = 0;
}

void ForkedWorker::exited()
{
    int status = 0;
    const pid_t reaped = ::waitpid(m_pid, &status, WNOHANG);
    if (reaped == 0 || (reaped < 0 && errno == EINTR))
        return;
    m_pid = 0;
    m_exit.setEnabled(false);
    // The supervisor reads what is left in the socket while it is told.
    if (reaped < 0) // reaped by another hand: how it ended is not known
        m_events.finished(-1, false);
    else if (WIFSIGNALED(status))
        m_events.finished(WTERMSIG(status), true);
    else
        m_events.finished(WEXITSTATUS(status), false);
    // A run that loses many workers must not run out of descriptors.
    release();
}

void ForkedWorker::release()
{
    if (m_socket < 0)
        return;
    m_output.setEnabled(false);
    m_exit.setEnabled(false);
    for (const int descriptor : {m_socket, m_pidFd}) {
        forget(descriptor);
        ::close(descriptor);
    }
    m_socket = m_pidFd = -1;
}

} // namespace calvenne::frontend
