#pragma once

#include "Console.h"
#include "ResultsFile.h"
#include "Supervisor.h"

namespace calvenne::app {

// Reports each presentation of a command-line run as it ends: one line on
// standard output, one JSON line in the results file when there is one,
// and, for `--skip-done`, the record of a complete output (DoneRecord.h),
// written before the output is reported converted. Keeps count.
class ResultReporter final : public frontend::SupervisorEvents {
public:
    // `results` may be closed: no results file. `doneOptions` is empty
    // unless complete outputs are recorded, and then the options they are
    // recorded with.
    ResultReporter(Console &console, ResultsFile &results, const QString &target,
                   const QString &doneOptions);

    void status(int worker, const QString &text, int value) override;
    void measured(const frontend::PlannedPresentation &presentation,
                  const frontend::ConversionMeasures &measures) override;
    void converted(const frontend::PlannedPresentation &presentation,
                   const QString &outputFolder) override;
    void failed(const frontend::PlannedPresentation &presentation, const QString &reason) override;
    // An input that failed before a worker took it, and may have no output folder.
    void failed(const QString &path, const QString &reason, const QString &outputFolder = {});
    // A presentation whose complete output an earlier run left.
    void skipped(const frontend::PlannedPresentation &presentation, int slides, qint64 bytes);

    int converted() const { return m_converted; }
    int failed() const { return m_failed; }
    int skipped() const { return m_skipped; }

private:
    void report(const PresentationResult &result, const QString &lastField);

    Console &m_console;
    ResultsFile &m_results;
    const QString m_target;
    const QString m_doneOptions;
    frontend::ConversionMeasures m_measures; // of the presentation reported next
    int m_converted = 0;
    int m_failed = 0;
    int m_skipped = 0;
};

} // namespace calvenne::app
