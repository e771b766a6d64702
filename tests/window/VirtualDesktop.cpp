/*
 * Runs a private X desktop for window tests: an Xvfb server on a display it chooses itself,
 * optionally with openbox and xcompmgr on it, and helpers that inspect windows by running X tools
 * in an environment pointed at that display. The constructor stops at the first failure and leaves
 * the reason in m_problem, so callers must check problem() before anything else. screen reads
 * pixels over its own xcb connection rather than through a tool. The destructor stops the helpers
 * before the server they draw on.
 */
#include "VirtualDesktop.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>

namespace calvenne::window::testing {

namespace {

// Upper bound, in milliseconds, on the wait for Xvfb to write its display number.
constexpr int kServerStartMs = 30000;

} // namespace

VirtualDesktop::VirtualDesktop(const DesktopKind &kind)
{
    // Every tool is looked up before anything starts, so a missing one leaves no process running.
    QStringList tools{"Xvfb", "xprop", "xwininfo", "xdotool"};
    if (kind.compositor)
        tools << "xcompmgr";
    if (kind.windowManager)
        tools << "openbox";
    for (const QString &tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            m_problem = tool + QStringLiteral(" is not installed (scripts/install-deps.sh)");
            return;
        }
    }
    // -displayfd: the server takes a free display and says which, so that
    // parallel tests never share one. -br: a black root, not a pattern, so
    // that the desktop beside the window is one colour.
    m_server = std::make_unique<QProcess>();
    // Kept apart so standard output carries only the display number, while standard error is kept
    // for the failure message.
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    m_server->start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-br"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QElapsedTimer clock;
    clock.start();
    QByteArray said;
    // Reads in 100 ms polls, adding partial output until a full line arrives, the 30 s bound
    // passes or the server exits.
    while (!said.contains('\n') && clock.elapsed() < kServerStartMs
           && m_server->state() != QProcess::NotRunning) {
        m_server->waitForReadyRead(100);
        said += m_server->readAllStandardOutput();
    }
    if (!said.contains('\n')) {
        m_problem = QStringLiteral("Xvfb did not start: ")
                    + QString::fromLocal8Bit(m_server->readAllStandardError());
        return;
    }
    // A line such as "7\n" becomes the display ":7".
    m_display = QLatin1Char(':') + QString::fromLatin1(said.trimmed());

    // The helpers get environment(), which needs m_display, so they start only after it is set; a
    // failed helper leaves its reason in m_problem.
    if (kind.windowManager && !startHelper(m_windowManager, "openbox"))
        return;
    if (kind.compositor && !startHelper(m_compositor, "xcompmgr"))
        return;
    // The window manager and the compositor take the screen over (xcompmgr
    // redirects the windows that exist and those mapped later); give them a
    // moment.
    if (kind.windowManager || kind.compositor)
        QThread::msleep(500);
}

bool VirtualDesktop::startHelper(std::unique_ptr<QProcess> &process, const char *program)
{
    // Replaces whatever process the slot held before.
    process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    // Its errors go to the test's own stderr; its output is discarded.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(QString::fromLatin1(program), {});
    if (process->waitForStarted())
        return true;
    m_problem = QString::fromLatin1(program) + QStringLiteral(" did not start");
    return false;
}

VirtualDesktop::~VirtualDesktop()
{
    // Compositor first, then window manager, then server, so no helper outlives its display; slots
    // that were never started are null and skipped.
    for (auto *process : {m_compositor.get(), m_windowManager.get(), m_server.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            // A polite stop with 5 s of grace, then a kill and a second wait.
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
}

QProcessEnvironment VirtualDesktop::environment() const
{
    // Forcing the xcb platform and dropping WAYLAND_DISPLAY makes a Qt program on this desktop use
    // this X display, not the offscreen platform TestMain sets nor a Wayland session.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

QString VirtualDesktop::run(const QString &program, const QStringList &arguments) const
{
    // Waits up to 10 s and returns whatever standard output was read; a tool that fails or hangs
    // gives partial or empty text.
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

std::optional<QString> VirtualDesktop::windowOf(qint64 pid, int waitMs) const
{
    QElapsedTimer clock;
    clock.start();
    // The loop body runs at least once, so a waitMs of 0 still searches once; the search repeats
    // every 50 ms, and the first id listed is taken.
    do {
        const QStringList found = run(QStringLiteral("xdotool"),
                                      {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--pid"), QString::number(pid)})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!found.isEmpty())
            return found.first();
        QThread::msleep(50);
    } while (clock.elapsed() < waitMs);
    return std::nullopt;
}

std::optional<int> VirtualDesktop::opacity(const QString &window) const
{
    // "_NET_WM_WINDOW_OPACITY(CARDINAL) = 1616928864"
    const QString said = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window,
                                                       QStringLiteral("_NET_WM_WINDOW_OPACITY")});
    // Everything after " = " is the property's value; no " = " means the window or the property is
    // absent.
    const qsizetype equals = said.indexOf(QLatin1String(" = "));
    if (equals < 0)
        return std::nullopt;
    bool ok = false;
    const double value = said.mid(equals + 3).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // The property spans a full 32-bit cardinal: 1616928864 / 4294967295 × 255 = 96.0, which
    // rounds to 96.
    return int(std::lround(value / 4294967295.0 * 255.0));
}

void VirtualDesktop::click(const QString &window, int x, int y) const
{
    // The pointer moves relative to the window, then button 1 clicks there.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
         QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

VirtualDesktop::WindowLook VirtualDesktop::look(const QString &window) const
{
    const QString said =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window, QStringLiteral("-shape")});
    // Finds "label: number" in xwininfo's output; a missing label gives 0, since an empty capture
    // converts to 0.
    const auto number = [&](const char *label) {
        const QRegularExpression pattern(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(said).captured(1).toInt();
    };
    WindowLook look;
    look.topLeft = {number("Absolute upper-left X"), number("Absolute upper-left Y")};
    look.depth = number("Depth");
    // "Window shape extents: 413x323+6+1", or "No window shape defined".
    look.shaped = said.contains(QLatin1String("Window shape extents"));
    return look;
}

std::vector<QRgb> VirtualDesktop::screen(QPoint topLeft, int width, int height) const
{
    std::vector<QRgb> pixels;
    // Each call opens and closes a connection of its own to this desktop's display.
    xcb_connection_t *connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return pixels;
    }
    // The root window of the first screen, from which the area is read.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // All planes are requested; the coordinates and size are narrowed to X's 16-bit fields.
    xcb_get_image_reply_t *image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(topLeft.x()),
                      int16_t(topLeft.y()), uint16_t(width), uint16_t(height), ~0u),
        nullptr);
    // A 24-bit screen holds a pixel in 32 bits, blue first.
    if (image && xcb_get_image_data_length(image) == width * height * 4) {
        // Each pixel is one 32-bit word; its top byte is dropped and full alpha set.
        const auto *data = reinterpret_cast<const quint32 *>(xcb_get_image_data(image));
        for (int i = 0; i < width * height; ++i)
            pixels.push_back(0xFF000000 | (data[i] & 0xFFFFFF));
    }
    // The reply is allocated by xcb and released with free; a null reply is fine to free.
    std::free(image);
    xcb_disconnect(connection);
    // Empty on a connection error or when the reply's size does not match width × height pixels.
    return pixels;
}

} // namespace calvenne::window::testing
