#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace calvenne::window::testing {

// A virtual X server (Xvfb) with a compositing manager (xcompmgr) on it, as
// a current desktop has, and the X tools that look at it from outside:
// xprop reads a window's properties, xdotool finds windows and clicks.
class VirtualDesktop {
public:
    VirtualDesktop();
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop &) = delete;
    VirtualDesktop &operator=(const VirtualDesktop &) = delete;

    // Empty when the desktop is up; otherwise what is missing or failed.
    const QString &problem() const { return m_problem; }
    // The environment a program on this desktop runs in.
    QProcessEnvironment environment() const;

    // The top-level window a process shows, once it is mapped.
    std::optional<QString> windowOf(qint64 pid, int waitMs) const;
    // The window's _NET_WM_WINDOW_OPACITY as 0..255; empty when the window is
    // gone or has no such property.
    std::optional<int> opacity(const QString &window) const;
    // A left click at a point of the window, in its own pixels.
    void click(const QString &window, int x, int y) const;

private:
    QString run(const QString &program, const QStringList &arguments) const;

    QString m_display;
    QString m_problem;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_compositor;
};

} // namespace calvenne::window::testing
