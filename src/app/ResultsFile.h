#pragma once

#include <QString>

#include <optional>
#include <system_error>

namespace calvenne::app {

// What `--results` records of one presentation.
struct PresentationResult {
    QString input;  // absolute
    QString output; // the output folder; empty when none was planned
    QString status; // "ok", "failed" or "skipped"
    QString reason; // why it failed; empty otherwise
    int slides = 0;
    qint64 bytes = 0; // written into the output folder
    double seconds = 0;
    QString target;
};

// One JSON object a line. Each line reaches the file in one write as its
// presentation ends, so a task that is killed leaves whole lines only.
class ResultsFile {
public:
    ResultsFile() = default;
    ~ResultsFile();
    ResultsFile(const ResultsFile &) = delete;
    ResultsFile &operator=(const ResultsFile &) = delete;

    // Creates or empties the file; returns why it cannot, if it cannot.
    std::optional<QString> open(const QString &path);
    bool isOpen() const { return m_fd >= 0; }
    // Returns why the line could not be written, if it could not.
    std::error_code write(const PresentationResult &result);

    // The line for a result, with its line break.
    static QByteArray line(const PresentationResult &result);

private:
    int m_fd = -1;
};

} // namespace calvenne::app
