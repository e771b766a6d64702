#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <system_error>

namespace calvenne::app {

// Standard output and standard error of `calvenne convert`: results go to
// standard output, progress, failures and the run's summary to standard
// error. On a terminal the progress is one line redrawn in place and cut to
// the terminal's width; in a log only the texts that start something new are
// kept, for each worker apart. Every text from outside (names, reasons,
// progress) is shown through escapedText, so none can split a line or send
// the terminal a command.
class Console {
public:
    // `total`: how many presentations the run converts. `quiet` leaves out
    // the progress and the summary; failures and errors are always shown.
    Console(bool quiet, int total);

    // One result line on standard output: the fields, escaped, joined by
    // tabs. Returns why the line could not be written, if it could not.
    std::error_code result(const QStringList &fields);
    void status(int worker, const QString &text, int value);
    // One presentation is done: the next progress line counts it.
    void presentationDone();
    // "calvenne: " + path + ": " + reason.
    void failure(const QString &path, const QString &reason);
    // "calvenne: " + text.
    void error(const QString &text);
    // "calvenne: " + text, unless quiet.
    void summary(const QString &text);

private:
    void clearLiveLine();
    int terminalColumns() const;

    bool m_quiet;
    bool m_terminal;
    int m_total;
    int m_done = 0;
    bool m_liveLineShown = false;
    QHash<int, QString> m_lastPrinted;
};

} // namespace calvenne::app
