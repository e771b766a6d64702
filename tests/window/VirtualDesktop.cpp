#include "VirtualDesktop.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <cmath>

namespace calvenne::window::testing {

namespace {

constexpr int kServerStartMs = 30000;

} // namespace

VirtualDesktop::VirtualDesktop()
{
    for (const char *tool : {"Xvfb", "xcompmgr", "xprop", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_problem = QStringLiteral("%1 is not installed (scripts/install-deps.sh)")
                            .arg(QLatin1String(tool));
            return;
        }
    }
    // -displayfd: the server takes a free display and says which, so that
    // parallel tests never share one.
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    m_server->start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1024x768x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QElapsedTimer clock;
    clock.start();
    QByteArray said;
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
    m_display = QLatin1Char(':') + QString::fromLatin1(said.trimmed());

    m_compositor = std::make_unique<QProcess>();
    m_compositor->setProcessEnvironment(environment());
    m_compositor->start(QStringLiteral("xcompmgr"), {});
    if (!m_compositor->waitForStarted()) {
        m_problem = QStringLiteral("xcompmgr did not start");
        return;
    }
    // xcompmgr redirects the windows that exist and those mapped later;
    // give it a moment to take the screen over.
    QThread::msleep(500);
}

VirtualDesktop::~VirtualDesktop()
{
    for (auto *process : {m_compositor.get(), m_server.get()}) {
        if (process && process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
}

QProcessEnvironment VirtualDesktop::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

QString VirtualDesktop::run(const QString &program, const QStringList &arguments) const
{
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
    const qsizetype equals = said.indexOf(QLatin1String(" = "));
    if (equals < 0)
        return std::nullopt;
    bool ok = false;
    const double value = said.mid(equals + 3).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return int(std::lround(value / 4294967295.0 * 255.0));
}

void VirtualDesktop::click(const QString &window, int x, int y) const
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
         QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

} // namespace calvenne::window::testing
