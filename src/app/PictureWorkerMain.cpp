// calvenne-pictures: the worker process of `calvenne convert --to jpg` (and
// png and pdf). It is a program of its own so that only the runs that draw
// slides load the drawing libraries.
#include "CommandLineOptions.h"
#include "ConvertWorker.h"
#include "JpegSlideExporter.h"
#include "OurEngines.h"
#include "PdfDeckExporter.h"
#include "SlideDrawingSetup.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <thread>

using namespace calvenne;

int main(int argc, char **argv)
{
    // Fonts and text layout need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's offscreen platform asks for the runtime folder. Without one it
    // looks the user up (the password file, nscd) to make and share
    // /tmp/runtime-<user>; the session's own is no business of a worker
    // reading strangers' files. Each worker has one of its own, removed when
    // it ends.
    const QTemporaryDir runtimeFolder(QDir::tempPath()
                                      + QStringLiteral("/calvenne-pictures-XXXXXX"));
    if (runtimeFolder.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
    prepareSlideDrawing();
    QGuiApplication application(argc, argv);
    const app::ParsedCommandLine parsed = app::parseCommandLine(application.arguments().mid(1));
    if (parsed.action != app::ParsedCommandLine::Action::Convert || !parsed.convert.worker)
        return 2;
    const app::ConvertOptions &options = parsed.convert;
    std::shared_ptr<SlideExporter> exporter;
    if (options.target == QLatin1String("pdf"))
        exporter = std::make_shared<PdfDeckExporter>(PdfSettings{options.pdfa});
    else
        exporter =
            std::make_shared<JpegSlideExporter>(PictureSettings{options.dpi, options.quality});
    frontend::OurEngines engines(exporter);
    // Qt lists the system's fonts (fontconfig reads its whole configuration)
    // the first time a font is asked for: a tenth of a one-slide deck's time.
    // Listing them here, while the deck is being read, takes that off the
    // wall-clock time; the drawing waits on Qt's font lock if it gets there
    // first.
    std::thread fonts([] { QFontDatabase::families(); });
    const int status = app::runConvertWorker(options, engines);
    fonts.join();
    return status;
}
