#include "CommandLineOptions.h"
#include "ConvertCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

using namespace calvenne;

namespace {

void print(std::FILE *stream, const QString &text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

// Pictures need fonts and a paint engine; text targets start no GUI
// machinery, since start-up time counts in a folder run.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv, bool draws) {
    if (!draws)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char **argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ParsedCommandLine parsed = parseCommandLine(arguments);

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
    const bool draws = parsed.convert.target == QLatin1String("jpg");
    const auto application = makeApplication(argc, argv, draws);
    return runConvertCommand(parsed.convert);
}
