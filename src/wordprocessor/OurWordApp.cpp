#include "OurWordApp.h"

#include "AutomationError.h"

namespace calvenne::wordprocessor {

OurWordApp::OurWordApp() : m_selection([this]() -> OurWordDocument & { return activeDocument(); })
{
}

void OurWordApp::checkRunning() const
{
    if (m_quit)
        throw automation::AutomationError(QStringLiteral("The word processor has quit."));
}

OurWordDocument &OurWordApp::activeDocument()
{
    checkRunning();
    // The most recently added document that is still open is the active one.
    for (auto it = m_documents.rbegin(); it != m_documents.rend(); ++it) {
        if (!(*it)->isClosed())
            return **it;
    }
    throw automation::AutomationError(QStringLiteral("No document is open."));
}

void OurWordApp::SetVisible(bool visible)
{
    checkRunning();
    // There is no window to show; the flag is kept for whoever asks.
    m_visible = visible;
}

automation::WordDocument &OurWordApp::DocumentsAdd()
{
    checkRunning();
    m_documents.push_back(std::make_unique<OurWordDocument>());
    return *m_documents.back();
}

automation::WordSelection &OurWordApp::Selection()
{
    checkRunning();
    return m_selection;
}

int OurWordApp::TemplatesCount()
{
    checkRunning();
    return 1; // the Normal template
}

void OurWordApp::SetTemplateSaved(int templateIndex, bool saved)
{
    checkRunning();
    if (templateIndex != 1)
        throw automation::AutomationError(
            QStringLiteral("Template %1 does not exist: 1 template is loaded.").arg(templateIndex));
    m_normalTemplateSaved = saved;
}

void OurWordApp::Quit()
{
    checkRunning();
    // Documents still open are discarded unsaved; their objects stay alive
    // (callers may hold them) but refuse every further call.
    for (const auto &document : m_documents) {
        if (!document->isClosed())
            document->Close();
    }
    m_quit = true;
}

std::unique_ptr<automation::WordApp> createWordApp()
{
    return std::make_unique<OurWordApp>();
}

} // namespace calvenne::wordprocessor
