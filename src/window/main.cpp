#include "Form1.h"
#include "JpegSlideExporter.h"
#include "OurEngines.h"
#include "QtFormPlatform.h"
#include "SlideDrawingSetup.h"
#include "Twips.h"
#include "WidgetMessageBox.h"
#include "WindowAssets.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace calvenne;
using namespace calvenne::window;

namespace {

constexpr int kNoDisplayStatus = 2;

[[noreturn]] void endForWantOfDisplay(const char *why)
{
    std::fprintf(stderr,
                 "calvenne: the window cannot open: %s.\n"
                 "calvenne: `calvenne convert INPUT...` converts without a display "
                 "(`calvenne --help` says how).\n",
                 why);
    // _Exit: this may run inside Qt's start-up, which is in no state to be
    // torn down.
    std::_Exit(kNoDisplayStatus);
}

// Qt will look for no display server but X11's (DISPLAY) or Wayland's
// (WAYLAND_DISPLAY, or the default socket in a Wayland session) when no
// platform is chosen, and then none can answer.
bool certainlyNoDisplay(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0)
            return false;
    }
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
           && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           && qgetenv("XDG_SESSION_TYPE") != "wayland";
}

// A display that is named but cannot be reached (or a platform plugin that
// cannot start) ends Qt's start-up in qFatal, whose advice ("Reinstalling
// the application may fix this problem") sends the user the wrong way. Qt's
// warnings before it, which say what it tried, go through.
QtMessageHandler qtHandler = nullptr;
void explainFailedStart(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, text);
        return;
    }
    endForWantOfDisplay("the display could not be reached (Qt's words above say which it tried)");
}

} // namespace

// calvenne-window: the window front. `calvenne` with no arguments starts it,
// so that the command line's own start-up never loads the GUI libraries.
int main(int argc, char **argv)
{
    if (certainlyNoDisplay(argc, argv))
        endForWantOfDisplay("no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    render::prepareSlideDrawing();
    qtHandler = qInstallMessageHandler(explainFailedStart);
    QApplication application(argc, argv);
    qInstallMessageHandler(qtHandler);
    QApplication::setApplicationName(QStringLiteral("Calvenne"));
    // The window speaks Chinese whatever the locale; Qt's own dialogs (file,
    // colour, input, message) and buttons then do too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    QGuiApplication::setDesktopFileName(QStringLiteral("calvenne"));
    QApplication::setWindowIcon(WindowAssets::applicationIcon());
    // The window ends the program itself, when its fade-out is over.
    QApplication::setQuitOnLastWindowClosed(false);

    frontend::OurEngines engines(
        std::make_shared<render::JpegSlideExporter>(render::PictureSettings{}));
    WidgetMessageBox messages;
    QtFormPlatform platform;
    Form1 form(engines, messages, platform);
    if (!form.Form_Load())
        return 1;
    messages.setParent(&form);
    platform.setWindow(&form);
    // `calvenne FILE...`, as a file manager's "Open with" starts it: the
    // first file is the input (Qt has taken its own options out).
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        form.Text1->setText(QFileInfo(arguments.at(1)).absoluteFilePath());
    QObject::connect(&form, &Form1::unloaded, &application, &QCoreApplication::quit);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    return application.exec();
}
