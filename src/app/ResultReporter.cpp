/*
 * Turns the supervisor's events for each presentation into reports. Measures are held until the
 * presentation ends. Then converted, failed or skipped writes one result line to the console and,
 * when the results file is open, one line there, and bumps its own count. For a converted output
 * with done options, the done record is written before the result is reported. A result that
 * cannot be written stops the whole supervised run.
 */
#include "ResultReporter.h"

#include "DoneRecord.h"

#include <QDir>
#include <QFileInfo>

namespace calvenne::app {

ResultReporter::ResultReporter(Console &console, ResultsFile &results, const QString &target,
                               const QString &doneOptions)
    : m_console(console), m_results(results), m_target(target), m_doneOptions(doneOptions)
{
}

void ResultReporter::status(int worker, const QString &text, int value)
{
    m_console.status(worker, text, value);
}

void ResultReporter::measured(const frontend::PlannedPresentation &,
                              const frontend::ConversionMeasures &measures)
{
    // Held until the next report, which copies them into the result and then clears them; a
    // presentation that ends without measures reports zeros.
    m_measures = measures;
}

void ResultReporter::converted(const frontend::PlannedPresentation &presentation,
                               const QString &outputFolder)
{
    // Made absolute and cleaned so that the done record, the console line and the results file all
    // name the same folder, however the caller spelled it.
    const QString folder = QDir::cleanPath(QFileInfo(outputFolder).absoluteFilePath());
    // The output is in place and whole: a record of it lets a later run
    // leave it be. Without one the deck is only converted again.
    if (!m_doneOptions.isEmpty()) {
        // A record that cannot be written is only shown as an error: the deck still counts as
        // converted, and a later run converts it again.
        if (const auto problem =
                DoneRecord::write(presentation.path, folder, m_doneOptions, m_measures.slides))
            m_console.error(*problem);
    }
    ++m_converted;
    report({presentation.path,
            folder,
            QStringLiteral("ok"),
            {},
            m_measures.slides,
            m_measures.bytes,
            m_measures.seconds,
            m_target},
           folder);
}

void ResultReporter::failed(const frontend::PlannedPresentation &presentation,
                            const QString &reason)
{
    // Passes on the folder the presentation was planned to write into.
    failed(presentation.path, reason, presentation.outputFolder());
}

void ResultReporter::failed(const QString &path, const QString &reason, const QString &outputFolder)
{
    // The bytes are reported as 0, while the slides and seconds come from whatever measures
    // arrived before the failure.
    ++m_failed;
    m_console.failure(path, reason);
    // Nothing it wrote is kept.
    report({path, outputFolder, QStringLiteral("failed"), reason, m_measures.slides, 0,
            m_measures.seconds, m_target},
           reason);
}

void ResultReporter::skipped(const frontend::PlannedPresentation &presentation, int slides,
                             qint64 bytes)
{
    // The seconds are 0 because nothing is converted; the slides and bytes are the ones the caller
    // passes for the earlier output.
    ++m_skipped;
    report({presentation.path,
            presentation.outputFolder(),
            QStringLiteral("skipped"),
            {},
            slides,
            bytes,
            0,
            m_target},
           presentation.outputFolder());
}

// A result that cannot be written is lost, and so would every later one be:
// the run ends at once rather than convert for nobody.
void ResultReporter::report(const PresentationResult &result, const QString &lastField)
{
    // Cleared first so that one presentation's measures never carry over into the next; the result
    // passed in already holds its own copy.
    m_measures = {};
    m_console.presentationDone();
    // The console line takes the status, the input and one last field, which is the output folder
    // for ok and skipped and the reason for failed.
    if (const std::error_code error = m_console.result({result.status, result.input, lastField})) {
        m_console.error(QStringLiteral("the results cannot be written to standard output (%1): "
                                       "the run is stopped")
                            .arg(QString::fromStdString(error.message())));
        frontend::abandonSupervisedRun(1);
    }
    if (!m_results.isOpen())
        return;
    if (const std::error_code error = m_results.write(result)) {
        m_console.error(QStringLiteral("the results cannot be written to the results file (%1): "
                                       "the run is stopped")
                            .arg(QString::fromStdString(error.message())));
        frontend::abandonSupervisedRun(1);
    }
}

} // namespace calvenne::app
