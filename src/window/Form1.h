#pragma once

#include "ConverterState.h"
#include "FadeState.h"
#include "Supervisor.h"
#include "WindowDrag.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace calvenne::frontend {
class RunSetup;
}
namespace calvenne::progressbar {
class ProgressBar;
}

namespace calvenne::window {

class FormPlatform;
class PictureLabel;
class WindowStatusSink;

// The main window: a shaped, translucent panel with the input, the target
// list, the heading colours and the convert button. It owns the process's
// ConverterState. A conversion is planned and converted as on the command
// line, in worker processes under the supervisor; the window only shows
// their status lines, paces the bar and takes clicks (the red ball stops a
// run).
//
// The controls keep their designer names and are public, as a form's
// controls are: the tests drive and read them.
class Form1 : public QWidget, private frontend::SupervisorEvents {
    Q_OBJECT
public:
    Form1(automation::Engines &engines, automation::MessageBox &messages, FormPlatform &platform,
          QWidget *parent = nullptr);
    ~Form1() override;

    // The start-up sequence. False when it failed: the message has been shown
    // and the program is to end at once, without showing the window.
    bool Form_Load();

    state::ConverterState &state() { return m_state; }
    const FadeState &fade() const { return m_fade; }
    std::uint8_t WindowOpacity() const { return m_windowOpacity; }
    bool converting() const { return m_converting; }
    // Where the worker programs are; beside this program unless set.
    void setWorkerFolder(const QString &folder) { m_workerFolder = folder; }
    // What the start-up read as the sound it plays.
    const QByteArray &StartupSound() const { return m_startupSound; }

    // Event handlers, named as in the design.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Image4_Click();
    void Swatch_Click(QLabel &swatch);
    void Timer1_Timer();
    void Timer2_Timer();
    void Image1_MouseDown(QPoint position);
    void Image1_MouseMove(QPoint position);
    void Image1_MouseUp();

    PictureLabel *Image1;
    PictureLabel *Image3;
    PictureLabel *Image4;
    progressbar::ProgressBar *ProgressBar1;
    PictureLabel *Label1;
    PictureLabel *Label2;
    PictureLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6;
    QLabel *Label7;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command5;
    QLineEdit *Text1;
    QComboBox *Combo1;
    QPushButton *Option1;
    QPushButton *Option2;
    QTimer *Timer1;
    QTimer *Timer2;
    // "k / n" beside the status line during a folder run.
    QLabel *RunCount;

signals:
    // The fade-out is over and the window has closed: the program ends.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createControls();
    void connectControls();
    void showStartupFailure();
    // Steps 2 to 17 of the start-up; throws on any failure.
    void loadAfterProbe();
    void applyOpacity(int alpha);

    // The supervisor's reports during a run.
    void status(int worker, const QString &text, int value) override;
    void progressTarget(int worker, int target) override;
    void converted(const frontend::PlannedPresentation &presentation,
                   const QString &outputFolder) override;
    void failed(const frontend::PlannedPresentation &presentation, const QString &reason) override;
    void presentationFailed(const QString &path, const QString &reason);
    void showRunCount();
    void showWaitingMessages();

    automation::Engines &m_engines;
    automation::MessageBox &m_messages;
    FormPlatform &m_platform;
    std::unique_ptr<frontend::RunSetup> m_setup;
    std::unique_ptr<WindowStatusSink> m_status;
    state::ConverterState m_state;
    QButtonGroup *m_options = nullptr;

    FadeState m_fade;
    WindowDrag m_drag;
    std::uint8_t m_windowOpacity = 255;
    QByteArray m_startupSound;
    bool m_converting = false;
    QString m_workerFolder;
    // The presentations of the run under way, and how many are done.
    int m_runTotal = 0;
    int m_runDone = 0;
    bool m_folderRun = false;
    // Failures wait here to be shown, so that the run goes on while a
    // message is open.
    QList<std::pair<QString, QString>> m_waitingMessages;
    bool m_showingMessage = false;
};

} // namespace calvenne::window
