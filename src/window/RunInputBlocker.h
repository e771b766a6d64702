#pragma once

#include <QObject>

class QWidget;

namespace calvenne::window {

// While it lives, mouse and keyboard input to `window` and its children is
// dropped, so nothing the user does there starts while a conversion holds
// the thread (a second convert, a drag, a dialog). Dropped, not deferred: a
// click made during a run does not fire once the run is over. Other windows,
// such as a failure message of the run, get their input as usual.
class RunInputBlocker final : public QObject {
public:
    explicit RunInputBlocker(QWidget &window);
    ~RunInputBlocker() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
};

} // namespace calvenne::window
