#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace calvenne::window::testing {

// What runs on the virtual desktop besides the X server.
struct DesktopKind {
    const char *name;
    bool compositor;    // xcompmgr, as a current desktop has
    bool windowManager; // openbox
};

// How a test names the desktop it failed on.
inline void PrintTo(const DesktopKind &kind, std::ostream *out)
{
    *out << kind.name;
}

// A virtual X server (Xvfb, on a black root) with what `kind` names on it,
// and the X tools that look at it from outside: xprop reads a window's
// properties, xwininfo its visual and shape, xdotool finds windows and
// clicks.
class VirtualDesktop {
public:
    explicit VirtualDesktop(const DesktopKind &kind);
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

    struct WindowLook {
        QPoint topLeft;      // on the screen
        int depth = 0;       // of its visual: 32 for ARGB
        bool shaped = false; // a bounding shape is set
    };
    WindowLook look(const QString &window) const;
    // The screen as shown, composited or not, one row after another.
    std::vector<QRgb> screen(QPoint topLeft, int width, int height) const;

private:
    QString run(const QString &program, const QStringList &arguments) const;
    bool startHelper(std::unique_ptr<QProcess> &process, const char *program);

    QString m_display;
    QString m_problem;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_compositor;
};

} // namespace calvenne::window::testing
