#include "Console.h"

#include <cstdio>
#include <unistd.h>

namespace calvenne {

namespace {

void writeTo(std::FILE *stream, const QString &text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Texts are one line on a console.
QString oneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString progressBar(int value) {
    const int clamped = qBound(0, value, 100);
    const int filled = clamped / 5;
    return QLatin1Char('[') + QString(filled, QLatin1Char('#')) +
           QString(20 - filled, QLatin1Char(' ')) + QStringLiteral("] %1% ").arg(clamped, 3);
}

} // namespace

Console::Console(bool quiet) : m_quiet(quiet), m_terminal(::isatty(STDERR_FILENO) == 1) {}

void Console::clearLiveLine() {
    if (m_liveLineShown) {
        writeTo(stderr, QStringLiteral("\r\x1b[K"));
        m_liveLineShown = false;
    }
}

void Console::result(const QString &line) {
    std::lock_guard lock(m_mutex);
    clearLiveLine();
    writeTo(stdout, line + QLatin1Char('\n'));
}

void Console::status(const QString &text, int value) {
    if (m_quiet)
        return;
    std::lock_guard lock(m_mutex);
    if (m_terminal) {
        QString line = progressBar(value) + oneLine(text);
        if (line.size() > 110)
            line = line.left(107) + QStringLiteral("...");
        writeTo(stderr, QStringLiteral("\r\x1b[K") + line);
        m_liveLineShown = true;
        return;
    }
    // Not a terminal: the per-slide and per-shape details of a presentation
    // would drown the log, so only texts that start something new are kept.
    if (!m_lastPrinted.isEmpty() && text.startsWith(m_lastPrinted))
        return;
    m_lastPrinted = text;
    writeTo(stderr, oneLine(text) + QLatin1Char('\n'));
}

void Console::message(const QString &title, const QString &text) {
    std::lock_guard lock(m_mutex);
    clearLiveLine();
    writeTo(stderr, title + QStringLiteral(": ") + oneLine(text) + QLatin1Char('\n'));
}

void ConsoleStatusSink::SetStatusText(const QString &text) {
    m_text = text;
    m_console.status(m_text, m_value);
}

void ConsoleStatusSink::SetValue(int value) {
    m_value = value;
    m_console.status(m_text, m_value);
}

void ConsoleMessageBox::Show(const QString &text, const QString &title, MessageIcon,
                             MessageButtons) {
    m_console.message(title.isEmpty() ? QStringLiteral("Calvenne") : title, text);
}

void ConsoleResults::converted(const QString &path, const QString &outputFolder) {
    m_console.result(QStringLiteral("ok\t") + path + QLatin1Char('\t') + outputFolder);
}

void ConsoleResults::failed(const QString &path, const QString &reason) {
    m_console.result(QStringLiteral("failed\t") + path + QLatin1Char('\t') + oneLine(reason));
}

} // namespace calvenne
