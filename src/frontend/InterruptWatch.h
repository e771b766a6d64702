#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace calvenne::frontend {

// Turns SIGINT, SIGTERM and SIGHUP into a call on the event loop, so that a
// run that is interrupted can end its workers and drop their unfinished
// output first. One watch at a time; the signals' earlier handling comes
// back when it goes.
class InterruptWatch {
public:
    explicit InterruptWatch(std::function<void(int signal)> interrupted);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch &) = delete;
    InterruptWatch &operator=(const InterruptWatch &) = delete;

    // Handles a signal that has arrived but not yet reached the event loop:
    // a worker that died of the terminal's Ctrl-C is seen ending before the
    // supervisor's own notice comes round.
    static void takePending();

    // Ends the process by `signal`, as it would have ended without a watch,
    // so the shell sees an interrupted program.
    [[noreturn]] static void endBy(int signal);

private:
    void deliver();

    std::function<void(int)> m_interrupted;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace calvenne::frontend
