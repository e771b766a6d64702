#include "WindowStatusSink.h"

#include "ProgressBar.h"

#include <QCoreApplication>
#include <QLabel>

namespace calvenne::window {

namespace {

void letWindowLive()
{
    QCoreApplication::processEvents();
}

} // namespace

void WindowStatusSink::SetStatusVisible(bool visible)
{
    m_line.setVisible(visible);
    letWindowLive();
}

void WindowStatusSink::SetStatusText(const QString &text)
{
    m_line.setText(text);
    letWindowLive();
}

QString WindowStatusSink::StatusText() const
{
    return m_line.text();
}

int WindowStatusSink::Value() const
{
    return m_bar.Value();
}

void WindowStatusSink::SetValue(int value)
{
    m_bar.setValue(value);
    letWindowLive();
}

} // namespace calvenne::window
