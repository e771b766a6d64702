#pragma once

#include "MessageBox.h"
#include "PresentationObserver.h"
#include "StatusSink.h"

#include <QString>

#include <mutex>

namespace calvenne {

// Standard output and standard error, shared by the jobs of one command:
// results go to standard output, status texts, messages and the progress bar
// to standard error. A live status line is drawn only on a terminal.
class Console {
public:
    explicit Console(bool quiet);

    void result(const QString &line);
    void status(const QString &text, int value);
    void message(const QString &title, const QString &text);

private:
    void clearLiveLine();

    std::mutex m_mutex;
    bool m_quiet;
    bool m_terminal;
    bool m_liveLineShown = false;
    QString m_lastPrinted;
};

// The status sink of one job.
class ConsoleStatusSink final : public StatusSink {
public:
    explicit ConsoleStatusSink(Console &console) : m_console(console) {}
    void SetStatusVisible(bool) override {}
    void SetStatusText(const QString &text) override;
    QString StatusText() const override { return m_text; }
    int Value() const override { return m_value; }
    void SetValue(int value) override;

private:
    Console &m_console;
    QString m_text;
    int m_value = 0;
};

class ConsoleMessageBox final : public MessageBox {
public:
    explicit ConsoleMessageBox(Console &console) : m_console(console) {}
    void Show(const QString &text, const QString &title, MessageIcon icon,
              MessageButtons buttons) override;

private:
    Console &m_console;
};

// One line per presentation: "ok", path, output folder; or "failed", path, reason.
class ConsoleResults final : public PresentationObserver {
public:
    explicit ConsoleResults(Console &console) : m_console(console) {}
    void converted(const QString &path, const QString &outputFolder) override;
    void failed(const QString &path, const QString &reason) override;

private:
    Console &m_console;
};

} // namespace calvenne
