#include "ConvertCommand.h"

#include "BatchPlan.h"
#include "Console.h"
#include "ConversionRun.h"
#include "ConvertWorker.h"
#include "DoneRecord.h"
#include "InputList.h"
#include "OurEngines.h"
#include "ResultReporter.h"
#include "ResultsFile.h"
#include "Shard.h"
#include "Supervisor.h"
#include "WorkerProgramCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <variant>

namespace calvenne::app {

using frontend::BatchPlan;
using frontend::PlannedPresentation;
using frontend::PlanProblem;
using frontend::SupervisorEvents;
using frontend::WorkerCommand;

namespace {

// Makes a folder and the folders above it; returns why it cannot, if it
// cannot (QDir::mkpath does not say).
std::optional<QString> makeFolder(const QString &folder)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (!error)
        return std::nullopt;
    return QStringLiteral("cannot create the folder %1: %2")
        .arg(folder, QString::fromLocal8Bit(std::strerror(error.value())));
}

// With --output-dir the folders the output folders go into (the folder
// itself, and for -r the sub-folders mirrored in it) may not exist yet; a
// presentation whose folder cannot be made fails on its own.
QList<PlannedPresentation> withOutputRoots(const QList<PlannedPresentation> &presentations,
                                           ResultReporter &reporter)
{
    QList<PlannedPresentation> ready;
    QHash<QString, std::optional<QString>> made; // folder -> why it could not be made
    for (const PlannedPresentation &presentation : presentations) {
        if (!made.contains(presentation.outputRoot))
            made.insert(presentation.outputRoot, makeFolder(presentation.outputRoot));
        if (const std::optional<QString> &problem = made[presentation.outputRoot])
            reporter.failed(presentation.path, *problem, presentation.outputFolder());
        else
            ready << presentation;
    }
    return ready;
}

QString namesOf(const QStringList &paths)
{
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
                  const ResultReporter &reporter)
{
    for (const QString &folder : plan.foldersWithoutPresentations)
        console.summary(QStringLiteral("no presentation found in ") + folder);
    if (!plan.leftAside.isEmpty())
        console.summary(QStringLiteral("left aside %1 file(s) that are not .ppt or .pptx: %2")
                            .arg(plan.leftAside.size())
                            .arg(namesOf(plan.leftAside)));
    const int total = reporter.converted() + reporter.failed() + reporter.skipped();
    if (total > 1 || !plan.foldersWithoutPresentations.isEmpty() || options.inputs.size() > 1
        || !options.filesFrom.isEmpty() || QFileInfo(options.inputs.value(0)).isDir())
        console.summary(
            QStringLiteral("%1 presentation(s) found: %2 converted, %3 failed%4")
                .arg(total)
                .arg(reporter.converted())
                .arg(reporter.failed())
                .arg(reporter.skipped() > 0
                         ? QStringLiteral(", %1 skipped (done before)").arg(reporter.skipped())
                         : QString()));
}

// With --skip-done: the presentations whose complete output an earlier run
// left are reported skipped; the others are returned.
QList<PlannedPresentation> withoutDone(const QList<PlannedPresentation> &presentations,
                                       const QString &doneOptions, ResultReporter &reporter)
{
    QList<PlannedPresentation> left;
    for (const PlannedPresentation &presentation : presentations) {
        if (const auto done = DoneRecord::completeOutput(presentation.path,
                                                         presentation.outputFolder(), doneOptions))
            reporter.skipped(presentation, done->slides, done->bytes);
        else
            left << presentation;
    }
    return left;
}

// The options a record of a complete output is made with: all that shape
// what a worker writes.
QString outputOptions(const ConvertOptions &options)
{
    ConvertOptions shaping = options;
    shaping.quiet = false;
    return workerArguments(shaping).join(QLatin1Char(' '));
}

// The inputs named on the command line and in the list it names.
std::optional<QStringList> allInputs(const ConvertOptions &options)
{
    if (options.filesFrom.isEmpty())
        return options.inputs;
    const auto listed = readInputList(options.filesFrom, options.nullSeparated);
    if (const auto *error = std::get_if<InputListError>(&listed)) {
        Console(options.quiet, 0).error(error->reason);
        return std::nullopt;
    }
    return options.inputs + std::get<QStringList>(listed);
}

} // namespace

int runConvertCommand(const ConvertOptions &options)
{
    if (options.worker) {
        frontend::OurEngines engines;
        return runConvertWorker(options, engines);
    }

    const auto inputs = allInputs(options);
    if (!inputs)
        return 2;
    BatchPlan plan = frontend::planBatch(*inputs, options.outputDir, options.recursive);
    if (!plan.missing.isEmpty()) {
        Console console(options.quiet, 0);
        for (const QString &input : plan.missing)
            console.failure(input, QStringLiteral("no such file or folder"));
        return 2;
    }
    if (options.shards > 1)
        keepShard(plan, options.shard, options.shards);
    ResultsFile results;
    if (!options.resultsFile.isEmpty()) {
        if (const auto problem = results.open(options.resultsFile)) {
            Console(options.quiet, 0).error(*problem);
            return 2;
        }
    }

    // A reader that has gone away shows as a failed write (EPIPE), which
    // ends the run with a word (ResultReporter::report), rather than as a
    // SIGPIPE that ends the process without one.
    std::signal(SIGPIPE, SIG_IGN);
    Console console(options.quiet, int(plan.presentations.size() + plan.problems.size()));
    const QString doneOptions = options.skipDone ? outputOptions(options) : QString();
    ResultReporter reporter(console, results, options.target, doneOptions);
    for (const PlanProblem &problem : plan.problems)
        reporter.failed(problem.path, problem.reason);
    // Pictures and PDF documents are made by a worker program of their own,
    // the only one that loads the drawing libraries.
    const bool pictures = state::targetDrawsSlides(options.target);
    const QString program =
        pictures ? QCoreApplication::applicationDirPath() + QStringLiteral("/calvenne-pictures")
                 : QCoreApplication::applicationFilePath();
    const auto missingWorker = frontend::workerProgramProblem(program, options.target);
    const QList<PlannedPresentation> toConvert =
        options.skipDone ? withoutDone(plan.presentations, doneOptions, reporter)
                         : plan.presentations;
    if (missingWorker) {
        for (const PlannedPresentation &presentation : toConvert)
            reporter.failed(presentation, *missingWorker);
    }
    const QList<PlannedPresentation> ready =
        missingWorker ? QList<PlannedPresentation>() : withOutputRoots(toConvert, reporter);
    WorkerCommand worker{program, workerArguments(options),
                         qint64(options.maxMemoryMb) * 1024 * 1024};
    // The text and document targets' worker is this program: forked, it
    // starts without loading anything again.
    if (!pictures)
        worker.forkedWorker = [&options](std::FILE *jobs, std::FILE *messages) {
            frontend::OurEngines engines;
            return runConvertWorker(options, engines, jobs, messages);
        };
    frontend::superviseConversions(ready, worker, options.jobs, options.timeoutSeconds, reporter,
                                   conversion::ownedOutputNames(options.target));
    printSummary(console, options, plan, reporter);
    return reporter.failed() > 0 ? 1 : 0;
}

} // namespace calvenne::app
