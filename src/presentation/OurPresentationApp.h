#pragma once

#include "PresentationApp.h"
#include "SlideExporter.h"

#include <memory>

namespace calvenne::presentation {

// Our presentation application: opens .ppt and .pptx files, telling them
// apart by their content, never by their name. Slides are exported through
// the exporter it is given; without one, an export fails.
class OurPresentationApp final : public automation::PresentationApp {
public:
    explicit OurPresentationApp(std::shared_ptr<SlideExporter> exporter = nullptr)
        : m_exporter(std::move(exporter))
    {
    }

    void SetVisible(bool visible) override { m_visible = visible; }
    // There is no frame window to hide.
    quintptr FindFrameWindow() override { return 0; }
    void HideWindow(quintptr) override {}
    std::unique_ptr<automation::Presentation> Open(const QString &path) override;
    void Quit() override { m_quit = true; }

private:
    std::shared_ptr<SlideExporter> m_exporter;
    bool m_visible = false;
    bool m_quit = false;
};

} // namespace calvenne::presentation
