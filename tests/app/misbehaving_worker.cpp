// A worker process like calvenne's own, whose presentation application
// misbehaves on purpose by the file's name: "hang" never returns from the
// opening, "crash" dies of a segmentation fault, "nomemory" runs out of
// memory, "hungry" asks for 1 GiB (and is given it, but under a limit);
// "closehang" and "closecrash" do so when the presentation is
// closed, after its output is written. Every other file is opened by our
// own application.
#include "CommandLineOptions.h"
#include "ConvertWorker.h"
#include "ForwardingPresentation.h"
#include "OurEngines.h"
#include "OurPresentationApp.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <new>
#include <thread>

using namespace calvenne;

namespace {

[[noreturn]] void hang()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

// Our own presentation, but for how it closes.
class BadlyClosing final : public app::ForwardingPresentation {
public:
    BadlyClosing(std::unique_ptr<Presentation> presentation, bool crash)
        : ForwardingPresentation(std::move(presentation)), m_crash(crash)
    {
    }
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

class MisbehavingApp final : public PresentationApp {
public:
    void SetVisible(bool) override {}
    quintptr FindFrameWindow() override { return 0; }
    void HideWindow(quintptr) override {}
    std::unique_ptr<Presentation> Open(const QString &path) override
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
        return m_app.Open(path);
    }
    void Quit() override { m_app.Quit(); }

private:
    OurPresentationApp m_app;
};

class MisbehavingEngines final : public Engines {
public:
    std::unique_ptr<PresentationApp> CreatePresentationApp() override
    {
        return std::make_unique<MisbehavingApp>();
    }
    std::unique_ptr<WordApp> CreateWordApp() override { return m_engines.CreateWordApp(); }

private:
    frontend::OurEngines m_engines;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const app::ParsedCommandLine parsed = app::parseCommandLine(application.arguments().mid(1));
    if (parsed.action != app::ParsedCommandLine::Action::Convert || !parsed.convert.worker)
        return 2;
    MisbehavingEngines engines;
    return app::runConvertWorker(parsed.convert, engines);
}
