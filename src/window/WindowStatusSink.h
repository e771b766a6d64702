#pragma once

#include "StatusSink.h"

class QLabel;

namespace calvenne::progressbar {
class ProgressBar;
}

namespace calvenne::window {

// The status line and the progress bar of the window. Every write lets the
// events that are waiting run, so that the window keeps painting and pacing
// while a conversion holds the thread; user input meanwhile is held off by
// RunInputBlocker.
class WindowStatusSink final : public StatusSink {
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
