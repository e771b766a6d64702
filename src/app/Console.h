#pragma once

#include <QHash>
#include <QString>

namespace calvenne {

// Standard output and standard error of `calvenne convert`: results go to
// standard output, progress, failures and the run's summary to standard
// error. On a terminal the progress is one line redrawn in place and cut to
// the terminal's width; in a log only the texts that start something new are
// kept, for each worker apart.
class Console {
public:
    // `total`: how many presentations the run converts.
    Console(bool quiet, int total);

    void result(const QString &line);
    void status(int worker, const QString &text, int value);
    // One presentation is done: the next progress line counts it.
    void presentationDone();
    // "calvenne: " + path + ": " + reason.
    void failure(const QString &path, const QString &reason);
    // "calvenne: " + text.
    void note(const QString &text);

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

// Texts are one line on a console.
QString oneLine(QString text);

} // namespace calvenne
