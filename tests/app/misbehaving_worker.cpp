// A worker process like calvenne's own, whose presentation application
// misbehaves on purpose (see MisbehavingEngines).
#include "CommandLineOptions.h"
#include "ConvertWorker.h"
#include "MisbehavingEngines.h"

#include <QCoreApplication>

using namespace calvenne;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const app::ParsedCommandLine parsed = app::parseCommandLine(application.arguments().mid(1));
    if (parsed.action != app::ParsedCommandLine::Action::Convert || !parsed.convert.worker)
        return 2;
    MisbehavingEngines engines;
    return app::runConvertWorker(parsed.convert, engines);
}
