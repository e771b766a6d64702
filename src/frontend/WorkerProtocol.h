#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a supervisor and its worker processes say to each other: one JSON
// object per line, so that any path or text (tabs, new lines included)
// crosses the pipe unchanged.
namespace calvenne::frontend::WorkerProtocol {

// Supervisor to worker: convert one presentation, writing into the hidden
// staging folder; the supervisor puts the output in place.
struct Job {
    QString path;
    QString outputRoot;
    QString folderName;
    QString stagingFolder;
};

// Worker to supervisor: a status text and progress value while converting,
// then the outcome of the job.
struct Message {
    enum class Kind { Status, Converted, Failed };
    Kind kind = Kind::Status;
    QString text;  // status text, output folder or failure reason
    int value = 0; // progress, for Status
    // For Status: the percentage the bar is paced toward, once a writer set it.
    std::optional<int> target;
    // For Converted and Failed: the presentation's slides, as far as it was
    // read, and the bytes of its output.
    int slides = 0;
    qint64 bytes = 0;
};

// A worker that cannot go on for want of memory where no exception can say
// so (a thread Qt needs will not start) ends at once with this exit status.
constexpr int kOutOfMemoryStatus = 3;

QByteArray encode(const Job &job);
QByteArray encode(const Message &message);
// Empty for a line that is not a message of this protocol.
std::optional<Job> decodeJob(const QByteArray &line);
std::optional<Message> decodeMessage(const QByteArray &line);

} // namespace calvenne::frontend::WorkerProtocol
