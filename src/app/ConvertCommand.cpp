#include "ConvertCommand.h"

#include "BatchPlan.h"
#include "Console.h"
#include "ConversionRun.h"
#include "ConvertWorker.h"
#include "OurEngines.h"
#include "Supervisor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <csignal>

namespace calvenne {

namespace {

// Prints one line per presentation and keeps count.
class ResultPrinter final : public SupervisorEvents {
public:
    explicit ResultPrinter(Console &console) : m_console(console) {}

    void status(int worker, const QString &text, int value) override {
        m_console.status(worker, text, value);
    }
    void converted(const PlannedPresentation &presentation, const QString &outputFolder) override {
        ++converted_;
        m_console.presentationDone();
        print({QStringLiteral("ok"), presentation.path,
               QDir::cleanPath(QFileInfo(outputFolder).absoluteFilePath())});
    }
    void failed(const PlannedPresentation &presentation, const QString &reason) override {
        failed(presentation.path, reason);
    }
    void failed(const QString &path, const QString &reason) {
        ++failed_;
        m_console.presentationDone();
        m_console.failure(path, reason);
        print({QStringLiteral("failed"), path, reason});
    }

    int converted_ = 0;
    int failed_ = 0;

private:
    // A result that cannot be written is lost, and so would every later one
    // be: the run ends at once rather than convert for nobody.
    void print(const QStringList &fields) {
        if (const std::error_code error = m_console.result(fields)) {
            m_console.error(QStringLiteral("the results cannot be written to standard output (%1): "
                                           "the run is stopped")
                                .arg(QString::fromStdString(error.message())));
            abandonSupervisedRun(1);
        }
    }

    Console &m_console;
};

// With --output-dir the folders the output folders go into may not exist
// yet; a presentation whose folder cannot be made fails on its own.
QList<PlannedPresentation> withOutputRoots(const QList<PlannedPresentation> &presentations,
                                           ResultPrinter &printer) {
    QList<PlannedPresentation> ready;
    QSet<QString> unmade;
    for (const PlannedPresentation &presentation : presentations) {
        if (!unmade.contains(presentation.outputRoot) && QDir().mkpath(presentation.outputRoot))
            ready << presentation;
        else {
            unmade.insert(presentation.outputRoot);
            printer.failed(presentation.path,
                           QStringLiteral("cannot create the folder ") + presentation.outputRoot);
        }
    }
    return ready;
}

QString namesOf(const QStringList &paths) {
    constexpr int Shown = 10;
    QStringList names;
    for (const QString &path : paths.mid(0, Shown))
        names << QFileInfo(path).fileName();
    QString text = names.join(QStringLiteral(", "));
    if (paths.size() > Shown)
        text += QStringLiteral(" and %1 more").arg(paths.size() - Shown);
    return text;
}

void printSummary(Console &console, const ConvertOptions &options, const BatchPlan &plan,
                  const ResultPrinter &printer) {
    for (const QString &folder : plan.foldersWithoutPresentations)
        console.error(QStringLiteral("no presentation found in ") + folder);
    if (!plan.leftAside.isEmpty())
        console.error(QStringLiteral("left aside %1 file(s) that are not .ppt or .pptx: %2")
                         .arg(plan.leftAside.size())
                         .arg(namesOf(plan.leftAside)));
    const int total = printer.converted_ + printer.failed_;
    if (total > 1 || !plan.foldersWithoutPresentations.isEmpty() || options.inputs.size() > 1 ||
        QFileInfo(options.inputs.value(0)).isDir())
        console.error(QStringLiteral("%1 presentation(s) found: %2 converted, %3 failed")
                         .arg(total)
                         .arg(printer.converted_)
                         .arg(printer.failed_));
}

} // namespace

int runConvertCommand(const ConvertOptions &options) {
    if (options.worker) {
        OurEngines engines;
        return runConvertWorker(options, engines);
    }

    const BatchPlan plan = planBatch(options.inputs, options.outputDir, options.recursive);
    if (!plan.missing.isEmpty()) {
        Console console(true, 0);
        for (const QString &input : plan.missing)
            console.failure(input, QStringLiteral("no such file or folder"));
        return 2;
    }

    // A reader that has gone away shows as a failed write (EPIPE), which
    // ends the run with a word (ResultPrinter::print), rather than as a
    // SIGPIPE that ends the process without one.
    std::signal(SIGPIPE, SIG_IGN);
    Console console(options.quiet, int(plan.presentations.size() + plan.problems.size()));
    ResultPrinter printer(console);
    for (const PlanProblem &problem : plan.problems)
        printer.failed(problem.path, problem.reason);
    const QList<PlannedPresentation> ready = withOutputRoots(plan.presentations, printer);
    // Pictures are made by a worker program of their own, the only one that
    // loads the drawing libraries.
    const QString program = options.target == QLatin1String("jpg")
                                ? QCoreApplication::applicationDirPath() + QStringLiteral("/calvenne-pictures")
                                : QCoreApplication::applicationFilePath();
    const WorkerCommand worker{program, workerArguments(options)};
    superviseConversions(ready, worker, options.jobs, options.timeoutSeconds, printer,
                         ownedOutputNames(options.target));
    printSummary(console, options, plan, printer);
    return printer.failed_ > 0 ? 1 : 0;
}

} // namespace calvenne
