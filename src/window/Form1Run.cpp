#include "Form1.h"

#include "BatchPlan.h"
#include "ConversionRun.h"
#include "HeadingChoice.h"
#include "InputResolution.h"
#include "ProgressBar.h"
#include "WorkerLaunch.h"
#include "WorkerProgramCheck.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace calvenne::window {

namespace {

// As on the command line: a presentation that takes longer fails alone.
constexpr int kTimeoutSeconds = 300;

// A presentation the input named that is not there.
const QString kMissing = QStringLiteral("no such file or folder");

} // namespace

void Form1::Command3_Click()
{
    // One run at a time, and none once the window is closing.
    if (m_converting || !m_fade.fadingIn())
        return;
    const state::ConversionRequest request{Text1->text(), Combo1->currentText()};
    const conversion::ResolvedInput input =
        conversion::resolveInput(*m_state.FileSystem, request.input);
    if (conversion::reportUnusableInput(m_state, input))
        return;
    m_state.InputFolder = input.inputFolder;
    m_state.TargetType = request.target;
    frontend::WorkerSettings settings;
    settings.target = request.target;
    settings.headings = {m_state.Headings, m_state.TitleColor, m_state.GradientColor1,
                         m_state.GradientColor2};
    const frontend::WorkerCommand worker = frontend::workerCommand(
        m_workerFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_workerFolder,
        settings);
    // Once for the run, not once for each of its presentations.
    if (const auto problem = frontend::workerProgramProblem(worker.program, request.target)) {
        m_messages.Show(*problem, QString(), automation::MessageIcon::Error,
                        automation::MessageButtons::Ok);
        return;
    }

    m_folderRun = input.kind == conversion::ResolvedInput::Kind::Folder;
    const frontend::BatchPlan plan = frontend::planBatch(
        m_folderRun ? QStringList{input.inputFolder} : input.presentations, QString(), false);
    m_runTotal = int(plan.presentations.size() + plan.problems.size() + plan.missing.size());
    m_runDone = 0;
    m_converting = true;
    showRunCount();
    for (const QString &path : plan.missing)
        presentationFailed(path, kMissing);
    for (const frontend::PlanProblem &problem : plan.problems)
        presentationFailed(problem.path, problem.reason);

    // The window's own events go on meanwhile: the bar is paced, the window
    // can be dragged, and the red ball stops the run (closeEvent).
    frontend::superviseConversions(plan.presentations, worker, 1, kTimeoutSeconds, *this,
                                   conversion::ownedOutputNames(request.target));
    m_converting = false;
    showWaitingMessages();
    // A close asked for during the run stopped it; the fade-out may be over.
    if (m_fade.outFinished())
        close();
}

void Form1::status(int, const QString &text, int value)
{
    Label7->setVisible(true);
    if (Label7->text() != text)
        Label7->setText(text);
    if (ProgressBar1->Value() != value)
        ProgressBar1->setValue(value);
}

void Form1::progressTarget(int, int target)
{
    // Timer2 paces the bar toward it, as it does for a writer's target.
    m_state.ProgressTarget = std::int16_t(target);
}

void Form1::converted(const frontend::PlannedPresentation &, const QString &)
{
    ++m_runDone;
    showRunCount();
}

void Form1::failed(const frontend::PlannedPresentation &presentation, const QString &reason)
{
    presentationFailed(presentation.path, reason);
}

void Form1::presentationFailed(const QString &path, const QString &reason)
{
    ++m_runDone;
    showRunCount();
    m_waitingMessages.append({path, reason});
    QTimer::singleShot(0, this, &Form1::showWaitingMessages);
}

void Form1::showRunCount()
{
    // The presentation under way, or the last one once all are done.
    RunCount->setVisible(m_folderRun && m_runTotal > 0);
    RunCount->setText(
        QStringLiteral("%1 / %2").arg(std::min(m_runDone + 1, m_runTotal)).arg(m_runTotal));
}

void Form1::showWaitingMessages()
{
    // A message box waits for its answer in an event loop of its own, where
    // the next failure may come in: it is shown after this one.
    if (m_showingMessage)
        return;
    m_showingMessage = true;
    while (!m_waitingMessages.isEmpty()) {
        const auto [path, reason] = m_waitingMessages.takeFirst();
        conversion::showPresentationFailure(m_state, path, reason);
    }
    m_showingMessage = false;
}

} // namespace calvenne::window
