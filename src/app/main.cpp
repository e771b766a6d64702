#include "CommandLineOptions.h"
#include "ConvertCommand.h"

#include <QCoreApplication>

#include <cstdio>

using namespace calvenne;

namespace {

void print(std::FILE *stream, const QString &text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

} // namespace

int main(int argc, char **argv) {
    // The converter links no GUI library: the GUI libraries are bound eagerly
    // at load time, and their start-up would dominate a folder run started
    // once per file.
    QCoreApplication application(argc, argv);
    const ParsedCommandLine parsed = parseCommandLine(application.arguments().mid(1));

    switch (parsed.action) {
    case ParsedCommandLine::Action::Help:
    case ParsedCommandLine::Action::OpenWindow:
        // The window is not there yet; until it is, show how to convert.
        print(stdout, usageText());
        return 0;
    case ParsedCommandLine::Action::Version:
        print(stdout, QStringLiteral("calvenne " CALVENNE_VERSION "\n"));
        return 0;
    case ParsedCommandLine::Action::UsageError:
        print(stderr, QStringLiteral("calvenne: ") + parsed.error + QStringLiteral("\n\n") +
                          usageText());
        return 2;
    case ParsedCommandLine::Action::Convert:
        break;
    }
    return runConvertCommand(parsed.convert);
}
