/*
 * Wraps a worker's engines so that each presentation opened through them writes its slide count
 * into one int held by SlideCountingEngines. CountingApp forwards every call to the wrapped
 * application and wraps each opened presentation in a CountedPresentation, which stores the count
 * whenever SlidesCount is read. Both hold a reference to that int, so they must not outlive the
 * engines object.
 */
#include "SlideCountingEngines.h"

#include "ForwardingPresentation.h"

namespace calvenne::app {

namespace {

class CountedPresentation final : public ForwardingPresentation {
public:
    CountedPresentation(std::unique_ptr<automation::Presentation> presentation, int &slides)
        : ForwardingPresentation(std::move(presentation)), m_slides(slides)
    {
    }
    int SlidesCount() override { return m_slides = ForwardingPresentation::SlidesCount(); }

private:
    int &m_slides;
};

class CountingApp final : public automation::PresentationApp {
public:
    CountingApp(std::unique_ptr<automation::PresentationApp> app, int &slides)
        : m_app(std::move(app)), m_slides(slides)
    {
    }
    void SetVisible(bool visible) override { m_app->SetVisible(visible); }
    quintptr FindFrameWindow() override { return m_app->FindFrameWindow(); }
    void HideWindow(quintptr window) override { m_app->HideWindow(window); }
    std::unique_ptr<automation::Presentation> Open(const QString &path) override
    {
        // Reset before opening, so a presentation whose slides are never read reports 0 rather
        // than the previous one's count.
        m_slides = 0;
        return std::make_unique<CountedPresentation>(m_app->Open(path), m_slides);
    }
    void Quit() override { m_app->Quit(); }

private:
    std::unique_ptr<automation::PresentationApp> m_app;
    int &m_slides;
};

} // namespace

std::unique_ptr<automation::PresentationApp> SlideCountingEngines::CreatePresentationApp()
{
    return std::make_unique<CountingApp>(m_engines.CreatePresentationApp(), m_slides);
}

} // namespace calvenne::app
