/*
 * Routes SIGINT, SIGTERM and SIGHUP to a callback on the Qt event loop. The handler stores the
 * signal number and writes a byte to a non-blocking pipe whose read end a QSocketNotifier watches.
 * The notifier drains the pipe and calls deliver. The static current pointer lets takePending and
 * the destructor find the watch that installed the handlers.
 */
#include "InterruptWatch.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace calvenne::frontend {

namespace {

constexpr int kWatched[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler may touch: a flag and a pipe.
volatile std::sig_atomic_t pendingSignal = 0;
int wakeUp[2] = {-1, -1};
struct sigaction earlier[std::size(kWatched)];
InterruptWatch *current = nullptr;

extern "C" void noteSignal(int signal)
{
    // Only the last signal is kept: two arriving before the loop runs give one call, with the
    // later number.
    pendingSignal = signal;
    const char byte = 1;
    // The write is non-blocking, so a full pipe drops the byte instead of stalling the handler,
    // and a byte already waiting still wakes the loop.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
}

} // namespace

InterruptWatch::InterruptWatch(std::function<void(int)> interrupted)
    : m_interrupted(std::move(interrupted))
{
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // no watch: an interrupt ends the run as it always did
    current = this;
    m_notifier = std::make_unique<QSocketNotifier>(wakeUp[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
        char drained[16];
        while (::read(wakeUp[0], drained, sizeof drained) > 0) {
        }
        deliver();
    });
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    // SA_RESTART makes reads and writes cut short by these signals resume rather than fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kWatched); ++i)
        ::sigaction(kWatched[i], &action, &earlier[i]);
}

InterruptWatch::~InterruptWatch()
{
    if (current != this)
        return;
    for (std::size_t i = 0; i < std::size(kWatched); ++i)
        ::sigaction(kWatched[i], &earlier[i], nullptr);
    m_notifier.reset();
    ::close(wakeUp[0]);
    ::close(wakeUp[1]);
    wakeUp[0] = wakeUp[1] = -1;
    current = nullptr;
}

void InterruptWatch::takePending()
{
    if (current && pendingSignal != 0)
        current->deliver();
}

void InterruptWatch::deliver()
{
    const int signal = pendingSignal;
    if (signal == 0)
        return;
    // Cleared before the callback, so a signal arriving during it is delivered afterwards, not
    // lost.
    pendingSignal = 0;
    m_interrupted(signal);
}

void InterruptWatch::endBy(int signal)
{
    // With the default action back and the signal unblocked, raise ends the process by it; the
    // exit with 128 plus the number is reached only if it did not.
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    ::_exit(128 + signal);
}

} // namespace calvenne::frontend
