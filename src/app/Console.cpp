#include "Console.h"

#include "TerminalText.h"

#include <cerrno>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace calvenne::app {

namespace {

// Returns the error of a write or flush that failed.
std::error_code writeTo(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream)
                         == std::size_t(bytes.size());
    if (std::fflush(stream) == 0 && written)
        return {};
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

QString progressBar(int value)
{
    const int clamped = qBound(0, value, 100);
    const int filled = clamped / 10;
    return QLatin1Char('[') + QString(filled, QLatin1Char('#'))
           + QString(10 - filled, QLatin1Char(' ')) + QStringLiteral("] %1% ").arg(clamped, 3);
}

} // namespace

Console::Console(bool quiet, int total)
    : m_quiet(quiet), m_terminal(::isatty(STDERR_FILENO) == 1), m_total(total)
{
}

int Console::terminalColumns() const
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

void Console::clearLiveLine()
{
    if (m_liveLineShown) {
        writeTo(stderr, QStringLiteral("\r\x1b[K"));
        m_liveLineShown = false;
    }
}

std::error_code Console::result(const QStringList &fields)
{
    clearLiveLine();
    QStringList escaped;
    for (const QString &field : fields)
        escaped << escapedText(field);
    return writeTo(stdout, escaped.join(QLatin1Char('\t')) + QLatin1Char('\n'));
}

void Console::status(int worker, const QString &text, int value)
{
    if (m_quiet)
        return;
    if (m_terminal) {
        QString line = progressBar(value);
        if (m_total > 1)
            line += QStringLiteral("%1 of %2 ").arg(qMin(m_done + 1, m_total)).arg(m_total);
        // One column short of the width: a line that fills the last column
        // wraps on some terminals, and "\r" would then redraw only its tail.
        line = fitToColumns(line + escapedText(text), terminalColumns() - 1);
        writeTo(stderr, QStringLiteral("\r\x1b[K") + line);
        m_liveLineShown = true;
        return;
    }
    // Not a terminal: the per-slide and per-shape details of a presentation
    // would drown the log, so only texts that start something new are kept.
    QString &last = m_lastPrinted[worker];
    if (!last.isEmpty() && text.startsWith(last))
        return;
    last = text;
    writeTo(stderr, escapedText(text) + QLatin1Char('\n'));
}

void Console::presentationDone()
{
    ++m_done;
}

void Console::failure(const QString &path, const QString &reason)
{
    error(path + QStringLiteral(": ") + reason);
}

void Console::error(const QString &text)
{
    clearLiveLine();
    writeTo(stderr, QStringLiteral("calvenne: ") + escapedText(text) + QLatin1Char('\n'));
}

void Console::summary(const QString &text)
{
    if (!m_quiet)
        error(text);
}

} // namespace calvenne::app
