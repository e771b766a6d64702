#include "ConvertCommand.h"

#include "BatchPlan.h"
#include "Console.h"
#include "ConversionRun.h"
#include "ConvertWorker.h"
#include "OurEngines.h"
#include "Supervisor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace calvenne::app {

using frontend::BatchPlan;
using frontend::PlannedPresentation;
using frontend::PlanProblem;
using frontend::SupervisorEvents;
using frontend::WorkerCommand;

namespace {

// Prints one line per presentation and keeps count.
class ResultPrinter final : public SupervisorEvents {
public:
    explicit ResultPrinter(Console &console) : m_console(console) {}

    void status(int worker, const QString &text, int value) override
    {
        m_console.status(worker, text, value);
    }
    void converted(const PlannedPresentation &presentation, const QString &outputFolder) override
    {
        ++m_converted;
        m_console.presentationDone();
        print({QStringLiteral("ok"), presentation.path,
               QDir::cleanPath(QFileInfo(outputFolder).absoluteFilePath())});
    }
    void failed(const PlannedPresentation &presentation, const QString &reason) override
    {
        failed(presentation.path, reason);
    }
    void failed(const QString &path, const QString &reason)
    {
        ++m_failed;
        m_console.presentationDone();
        m_console.failure(path, reason);
        print({QStringLiteral("failed"), path, reason});
    }

    int m_converted = 0;
    int m_failed = 0;

private:
    // A result that cannot be written is lost, and so would every later one
    // be: the run ends at once rather than convert for nobody.
    void print(const QStringList &fields)
    {
        if (const std::error_code error = m_console.result(fields)) {
            m_console.error(QStringLiteral("the results cannot be written to standard output (%1): "
                                           "the run is stopped")
                                .arg(QString::fromStdString(error.message())));
            frontend::abandonSupervisedRun(1);
        }
    }

    Console &m_console;
};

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
                                           ResultPrinter &printer)
{
    QList<PlannedPresentation> ready;
    QHash<QString, std::optional<QString>> made; // folder -> why it could not be made
    for (const PlannedPresentation &presentation : presentations) {
        if (!made.contains(presentation.outputRoot))
            made.insert(presentation.outputRoot, makeFolder(presentation.outputRoot));
        if (const std::optional<QString> &problem = made[presentation.outputRoot])
            printer.failed(presentation.path, *problem);
        else
            ready << presentation;
    }
    return ready;
}

// Starting a worker that is not there would fail each presentation with only
// "execvp: No such file or directory", which names nothing to mend.
std::optional<QString> workerProgramProblem(const QString &program, const QString &role)
{
    if (!QFileInfo(program).isFile())
        return QStringLiteral("the %1 %2 is missing: reinstall Calvenne").arg(role, program);
    if (::access(QFile::encodeName(program).constData(), X_OK) != 0)
        return QStringLiteral("the %1 %2 cannot be run (%3): reinstall Calvenne")
            .arg(role, program, QString::fromLocal8Bit(std::strerror(errno)));
    return std::nullopt;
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
                  const ResultPrinter &printer)
{
    for (const QString &folder : plan.foldersWithoutPresentations)
        console.summary(QStringLiteral("no presentation found in ") + folder);
    if (!plan.leftAside.isEmpty())
        console.summary(QStringLiteral("left aside %1 file(s) that are not .ppt or .pptx: %2")
                            .arg(plan.leftAside.size())
                            .arg(namesOf(plan.leftAside)));
    const int total = printer.m_converted + printer.m_failed;
    if (total > 1 || !plan.foldersWithoutPresentations.isEmpty() || options.inputs.size() > 1
        || QFileInfo(options.inputs.value(0)).isDir())
        console.summary(QStringLiteral("%1 presentation(s) found: %2 converted, %3 failed")
                            .arg(total)
                            .arg(printer.m_converted)
                            .arg(printer.m_failed));
}

} // namespace

int runConvertCommand(const ConvertOptions &options)
{
    if (options.worker) {
        frontend::OurEngines engines;
        return runConvertWorker(options, engines);
    }

    const BatchPlan plan =
        frontend::planBatch(options.inputs, options.outputDir, options.recursive);
    if (!plan.missing.isEmpty()) {
        Console console(options.quiet, 0);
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
    // Pictures are made by a worker program of their own, the only one that
    // loads the drawing libraries.
    const bool pictures = options.target == QLatin1String("jpg");
    const QString program =
        pictures ? QCoreApplication::applicationDirPath() + QStringLiteral("/calvenne-pictures")
                 : QCoreApplication::applicationFilePath();
    const auto missingWorker = workerProgramProblem(
        program, pictures ? QStringLiteral("picture converter") : QStringLiteral("converter"));
    if (missingWorker) {
        for (const PlannedPresentation &presentation : plan.presentations)
            printer.failed(presentation.path, *missingWorker);
    }
    const QList<PlannedPresentation> ready =
        missingWorker ? QList<PlannedPresentation>() : withOutputRoots(plan.presentations, printer);
    const WorkerCommand worker{program, workerArguments(options)};
    frontend::superviseConversions(ready, worker, options.jobs, options.timeoutSeconds, printer,
                                   conversion::ownedOutputNames(options.target));
    printSummary(console, options, plan, printer);
    return printer.m_failed > 0 ? 1 : 0;
}

} // namespace calvenne::app
