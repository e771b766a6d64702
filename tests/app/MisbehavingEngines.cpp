/*
 * Stands in for the presentation application with one that chooses how to fail from the opened
 * file's base name, passing every other call to our own application. MisbehavingEngines hands out
 * this wrapper and leaves Word creation to the real engines. A file whose name starts with "close"
 * is opened for real, then wrapped so that only its closing goes wrong.
 */
#include "MisbehavingEngines.h"

#include "ForwardingPresentation.h"
#include "OurPresentationApp.h"

#include <QFileInfo>

#include <csignal>
#include <new>
#include <thread>

using namespace calvenne;

namespace {

// Sleeps in hour steps forever, so the caller never returns and only being killed from outside
// ends it.
[[noreturn]] void hang()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

// Our own presentation, but for how it closes.
class BadlyClosing final : public app::ForwardingPresentation {
public:
    BadlyClosing(std::unique_ptr<automation::Presentation> presentation, bool crash)
        : ForwardingPresentation(std::move(presentation)), m_crash(crash)
    {
    }
    // The wrapped presentation's Close is never called: a "crash" name raises SIGSEGV, and any
    // other name hangs.
    void Close() override
    {
        if (m_crash)
            std::raise(SIGSEGV);
        hang();
    }

private:
    bool m_crash;
};

// Seen from outside, so the allocation below is made, not optimised away.
char *volatile hunger = nullptr;

class MisbehavingApp final : public automation::PresentationApp {
public:
    void SetVisible(bool) override {}
    quintptr FindFrameWindow() override { return 0; }
    void HideWindow(quintptr) override {}
    // The "close" prefix is tested first, so "closecrash" opens normally and fails only at Close.
    // completeBaseName drops just the last suffix, so the other words may sit anywhere in the
    // name.
    std::unique_ptr<automation::Presentation> Open(const QString &path) override
    {
        const QString name = QFileInfo(path).completeBaseName();
        if (name.startsWith(QLatin1String("close")))
            return std::make_unique<BadlyClosing>(m_app.Open(path),
                                                  name.contains(QLatin1String("crash")));
        if (name.contains(QLatin1String("hang")))
            hang();
        if (name.contains(QLatin1String("crash")))
            std::raise(SIGSEGV);
        if (name.contains(QLatin1String("nomemory")))
            throw std::bad_alloc();
        if (name.contains(QLatin1String("hungry"))) {
            // Asked for, not touched: without a limit it costs nothing.
            hunger = new char[std::size_t(1) << 30];
            delete[] hunger;
        }
        // Every name that gets this far, "hungry" included, is opened by our own application.
        return m_app.Open(path);
    }
    void Quit() override { m_app.Quit(); }

private:
    presentation::OurPresentationApp m_app;
};

} // namespace

std::unique_ptr<automation::PresentationApp> MisbehavingEngines::CreatePresentationApp()
{
    return std::make_unique<MisbehavingApp>();
}
