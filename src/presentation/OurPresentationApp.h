#pragma once

#include "PresentationApp.h"

namespace calvenne {

// Our presentation application: opens .ppt and .pptx files, telling them
// apart by their content, never by their name.
class OurPresentationApp final : public PresentationApp {
public:
    void SetVisible(bool visible) override { m_visible = visible; }
    // There is no frame window to hide.
    quintptr FindFrameWindow() override { return 0; }
    void HideWindow(quintptr) override {}
    std::unique_ptr<Presentation> Open(const QString &path) override;
    void Quit() override { m_quit = true; }

private:
    bool m_visible = false;
    bool m_quit = false;
};

} // namespace calvenne
