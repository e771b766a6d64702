// calvenne-pictures: the worker process of `calvenne convert --to jpg` (and
// png and pdf). It is a program of its own so that only the runs that draw
// slides load the drawing libraries.
#include "CommandLineOptions.h"
#include "ConvertWorker.h"
#include "JpegSlideExporter.h"
#include "OurEngines.h"
#include "PdfDeckExporter.h"
#include "SlideDrawingSetup.h"
#include "WorkerProtocol.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <thread>

#include <unistd.h>

using namespace calvenne;

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt draws large pictures on threads of its global pool and waits for them.
// Under a tight memory limit such a thread (or one of ours) may not start:
// Qt only warns, and the slide would wait for it until the deck's timeout.
// The worker ends at once instead, and the deck fails as out of memory.
void endOnFailedThreadStart(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (message.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
        constexpr char kWhy[] = "calvenne-pictures: a drawing thread could not be started\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kWhy, sizeof kWhy - 1);
        std::_Exit(frontend::WorkerProtocol::kOutOfMemoryStatus);
    }
    qtHandler(type, context, message);
}

} // namespace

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
    render::prepareSlideDrawing();
    qtHandler = qInstallMessageHandler(endOnFailedThreadStart);
    QGuiApplication application(argc, argv);
    const app::ParsedCommandLine parsed = app::parseCommandLine(application.arguments().mid(1));
    if (parsed.action != app::ParsedCommandLine::Action::Convert || !parsed.convert.worker)
        return 2;
    const app::ConvertOptions &options = parsed.convert;
    std::shared_ptr<presentation::SlideExporter> exporter;
    if (options.target == QLatin1String("pdf"))
        exporter = std::make_shared<render::PdfDeckExporter>(render::PdfSettings{options.pdfa});
    else
        exporter = std::make_shared<render::JpegSlideExporter>(
            render::PictureSettings{options.dpi, options.quality});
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
