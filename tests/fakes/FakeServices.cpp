/*
 * Fake status line, message box and application factory for tests. Each call first writes a line
 * to the shared CallLog and then acts. The status sink keeps the latest text and value for the
 * read-back methods and appends every write to public lists. The message box stores each message
 * it is asked to show. The factory builds applications through test-supplied functions and throws
 * when no function is set.
 */
#include "FakeServices.h"

#include "AutomationError.h"

namespace calvenne::fakes {

void FakeStatusSink::SetStatusVisible(bool isVisible)
{
    m_log.record(QStringLiteral("SetStatusVisible(%1)").arg(isVisible ? "true" : "false"));
    visible = isVisible;
}

void FakeStatusSink::SetStatusText(const QString &text)
{
    m_log.record(QStringLiteral("SetStatusText(%1)").arg(text));
    m_text = text;
    texts << text;
}

void FakeStatusSink::SetValue(int value)
{
    m_log.record(QStringLiteral("SetValue(%1)").arg(value));
    m_value = value;
    values.push_back(value);
}

void FakeMessageBox::Show(const QString &text, const QString &title, automation::MessageIcon icon,
                          automation::MessageButtons buttons)
{
    m_log.record(QStringLiteral("MessageBox(%1)").arg(title));
    shown.push_back({text, title, icon, buttons});
}

std::unique_ptr<automation::PresentationApp> FakeEngines::CreatePresentationApp()
{
    m_log.record(QStringLiteral("CreatePresentationApp"));
    // With no function set, creation throws. The log line above is already written, so a test
    // still sees the attempt.
    if (!presentationApp)
        throw automation::AutomationError(QStringLiteral("ActiveX component can't create object"),
                                          429);
    return presentationApp();
}

std::unique_ptr<automation::WordApp> FakeEngines::CreateWordApp()
{
    m_log.record(QStringLiteral("CreateWordApp"));
    if (!wordApp)
        throw automation::AutomationError(QStringLiteral("ActiveX component can't create object"),
                                          429);
    return wordApp();
}

} // namespace calvenne::fakes
