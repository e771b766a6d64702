/*
 * Forwards each status call to the label or the progress bar it was given; both are held by
 * reference and must outlive it.
 */
#include "WindowStatusSink.h"

#include "ProgressBar.h"

#include <QLabel>

namespace calvenne::window {

void WindowStatusSink::SetStatusVisible(bool visible)
{
    m_line.setVisible(visible);
}

void WindowStatusSink::SetStatusText(const QString &text)
{
    m_line.setText(text);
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
}

} // namespace calvenne::window
