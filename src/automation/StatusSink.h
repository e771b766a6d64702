#pragma once

#include <QString>

namespace calvenne::automation {

// The status line and the progress bar, as the conversion sees them. The
// window and the command line are both sinks. Writes may throw
// AutomationError.
class StatusSink {
public:
    virtual ~StatusSink() = default;

    virtual void SetStatusVisible(bool visible) = 0;
    virtual void SetStatusText(const QString &text) = 0;
    virtual QString StatusText() const = 0;
    // The progress bar's Value, 0 to 100.
    virtual int Value() const = 0;
    virtual void SetValue(int value) = 0;
    // The percentage the bar is paced toward (ProgressTarget), as a writer
    // sets it; a sink that does not pace the bar has no use for it.
    virtual void SetProgressTarget(int) {}
};

} // namespace calvenne::automation
