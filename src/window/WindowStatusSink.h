#pragma once

#include "StatusSink.h"

class QLabel;

namespace calvenne::progressbar {
class ProgressBar;
}

namespace calvenne::window {

// The status line and the progress bar of the window, as the window's own
// state sees them. A run's status lines reach them from the workers
// (Form1::status).
class WindowStatusSink final : public automation::StatusSink {
public:
    WindowStatusSink(QLabel &line, progressbar::ProgressBar &bar) : m_line(line), m_bar(bar) {}

    void SetStatusVisible(bool visible) override;
    void SetStatusText(const QString &text) override;
    QString StatusText() const override;
    int Value() const override;
    void SetValue(int value) override;

private:
    QLabel &m_line;
    progressbar::ProgressBar &m_bar;
};

} // namespace calvenne::window
