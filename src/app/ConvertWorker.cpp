/*
 * Runs the worker side of a conversion: it reads one job per line from `in`, starts the
 * presentation application with the first job, and converts each job in turn with processppt. All
 * messages go through one MessageWriter to `out`. StatusToSupervisor sends progress while a
 * presentation is converted, and OutcomeToSupervisor sends one Converted or Failed message at the
 * end. The outcome reads the slide count from SlideCountingEngines and the bytes from the staging
 * folder. So setStagingFolder must be called for each job before processppt runs it.
 */
#include "ConvertWorker.h"

#include "ConversionRun.h"
#include "HeadingChoice.h"
#include "MessageBox.h"
#include "PresentationObserver.h"
#include "RunSetup.h"
#include "SlideCountingEngines.h"
#include "StatusSink.h"
#include "WorkerProtocol.h"

#include <QDir>
#include <QFileInfo>

namespace calvenne::app {

namespace WorkerProtocol = frontend::WorkerProtocol;

namespace {

using WorkerProtocol::Message;

class MessageWriter {
public:
    explicit MessageWriter(std::FILE *out) : m_out(out) {}
    // Each message is flushed as soon as it is written, so the supervisor sees every line at once
    // and not only when the buffer fills.
    void write(const Message &message)
    {
        const QByteArray line = WorkerProtocol::encode(message);
        std::fwrite(line.constData(), 1, std::size_t(line.size()), m_out);
        std::fflush(m_out);
    }

private:
    std::FILE *m_out;
};

// Every change to the text, value or progress target sends one Status message that carries all
// three current values. When quiet, nothing is sent, but the values are still kept, so StatusText
// and Value still answer.
class StatusToSupervisor final : public automation::StatusSink {
public:
    StatusToSupervisor(MessageWriter &writer, bool quiet) : m_writer(writer), m_quiet(quiet) {}
    // A worker has no status bar to show or hide, so visibility is ignored.
    void SetStatusVisible(bool) override {}
    void SetStatusText(const QString &text) override
    {
        m_text = text;
        send();
    }
    QString StatusText() const override { return m_text; }
    int Value() const override { return m_value; }
    void SetValue(int value) override
    {
        m_value = value;
        send();
    }
    void SetProgressTarget(int target) override
    {
        m_target = target;
        send();
    }

private:
    void send()
    {
        if (!m_quiet)
            m_writer.write({Message::Kind::Status, m_text, m_value, m_target});
    }
    MessageWriter &m_writer;
    bool m_quiet;
    QString m_text;
    int m_value = 0;
    std::optional<int> m_target;
};

// The window's messages are not shown: every failure reaches the supervisor
// with its own reason, which the command line prints instead.
class NoMessageBox final : public automation::MessageBox {
public:
    void Show(const QString &, const QString &, automation::MessageIcon,
              automation::MessageButtons) override
    {
    }
};

// The bytes of the files directly inside a folder.
qint64 bytesIn(const QString &folder)
{
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        bytes += file.size();
    return bytes;
}

class OutcomeToSupervisor final : public conversion::PresentationObserver {
public:
    OutcomeToSupervisor(MessageWriter &writer, const SlideCountingEngines &engines)
        : m_writer(writer), m_engines(engines)
    {
    }
    // The staging folder of the job under way, whose files are its output.
    void setStagingFolder(const QString &folder) { m_staging = folder; }
    void converted(const QString &, const QString &outputFolder) override
    {
        // The output's size is the bytes of the files directly in the staging folder that
        // setStagingFolder named for this job, not of outputFolder.
        m_writer.write({Message::Kind::Converted, outputFolder, 100, std::nullopt,
                        m_engines.lastSlideCount(), bytesIn(m_staging)});
    }
    void failed(const QString &, const QString &reason) override
    {
        // A failure always reports 0 bytes, but it still sends the slide count the engines last
        // saw.
        m_writer.write(
            {Message::Kind::Failed, reason, 0, std::nullopt, m_engines.lastSlideCount(), 0});
    }

private:
    MessageWriter &m_writer;
    const SlideCountingEngines &m_engines;
    QString m_staging;
};

// Reads up to a newline and drops the newline itself. The input "a\nb" gives "a", then "b", then
// nullopt. A blank line gives an empty array, not nullopt, so only the end of the input stops the
// loop.
std::optional<QByteArray> readLine(std::FILE *in)
{
    QByteArray line;
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        if (c == '\n')
            return line;
        line.append(char(c));
    }
    if (line.isEmpty())
        return std::nullopt;
    return line;
}

} // namespace

int runConvertWorker(const ConvertOptions &options, automation::Engines &ourEngines, std::FILE *in,
                     std::FILE *out)
{
    MessageWriter writer(out);
    StatusToSupervisor status(writer, options.quiet);
    NoMessageBox messages;
    SlideCountingEngines engines(ourEngines);
    OutcomeToSupervisor outcomes(writer, engines);

    frontend::RunSetup setup;
    state::ConverterState state;
    setup.prepare(state, engines, messages, status);
    frontend::HeadingChoice{options.headings, options.headingColor, options.gradientFrom,
                            options.gradientTo}
        .applyTo(state);
    state.Slides = options.slides;

    bool started = false;
    while (const auto line = readLine(in)) {
        const auto job = WorkerProtocol::decodeJob(*line);
        // A line that does not decode ends the worker with status 2, and any later lines are never
        // read.
        if (!job)
            return 2;
        // The application starts with the first job, so a worker that is
        // never given one starts nothing.
        if (!started && !conversion::beginRun(state, job->outputRoot, options.target)) {
            // If the application cannot start, only this first job is reported failed. The worker
            // then exits with 1 and leaves the remaining jobs unread.
            outcomes.failed(job->path, QStringLiteral("the presentation reader could not start"));
            return 1;
        }
        started = true;
        // InputFolder is set again for every job, because jobs from different output roots can
        // share one worker.
        state.InputFolder = job->outputRoot;
        outcomes.setStagingFolder(job->stagingFolder);
        conversion::processppt(state, job->path, &outcomes, {job->folderName, job->stagingFolder});
    }
    // The application is quit only if a job started it.
    if (started)
        conversion::quitPresentationApp(state);
    return 0;
}

} // namespace calvenne::app
