#include "Form1.h"
#include "JpegSlideExporter.h"
#include "OurEngines.h"
#include "QtFormPlatform.h"
#include "SlideDrawingSetup.h"
#include "Twips.h"
#include "WidgetMessageBox.h"
#include "WindowAssets.h"

#include <QApplication>
#include <QScreen>

using namespace calvenne;

// calvenne-window: the window front. `calvenne` with no arguments starts it,
// so that the command line's own start-up never loads the GUI libraries.
int main(int argc, char **argv) {
    prepareSlideDrawing();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calvenne"));
    QGuiApplication::setDesktopFileName(QStringLiteral("calvenne"));
    QApplication::setWindowIcon(WindowAssets::applicationIcon());
    // The window ends the program itself, when its fade-out is over.
    QApplication::setQuitOnLastWindowClosed(false);

    OurEngines engines(std::make_shared<JpegSlideExporter>(PictureSettings{}));
    WidgetMessageBox messages;
    QtFormPlatform platform;
    Form1 form(engines, messages, platform);
    if (!form.Form_Load())
        return 1;
    messages.setParent(&form);
    platform.setWindow(&form);
    QObject::connect(&form, &Form1::unloaded, &application, &QCoreApplication::quit);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    return application.exec();
}
