/*
 * Builds the command a worker process starts with: the program named by the target and the flags
 * that carry a run's WorkerSettings.
 */
#include "WorkerLaunch.h"

namespace calvenne::frontend {

namespace {

// 0x00BBGGRR as web-style RRGGBB, the form the command line takes.
QString webColour(automation::WordColor colour)
{
    // Swaps the red and blue bytes and keeps green: 0x00336699 gives 0x996633.
    const uint rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    // Six hex digits, zero-padded and upper case: 0x0000FF becomes 0000FF rather than FF.
    return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QStringList workerArguments(const WorkerSettings &settings)
{
    const HeadingChoice &headings = settings.headings;
    // Every setting is passed each time, defaults included; the gradient ends go as one
    // comma-joined value, for example 996633,0000FF.
    QStringList arguments{QStringLiteral("convert"),
                          QStringLiteral("--worker"),
                          QStringLiteral("--to=") + settings.target,
                          QStringLiteral("--headings=")
                              + (headings.headings == state::HeadingColouring::Gradient
                                     ? QStringLiteral("gradient")
                                     : QStringLiteral("single")),
                          QStringLiteral("--heading-color=") + webColour(headings.title),
                          QStringLiteral("--gradient=") + webColour(headings.gradientFrom)
                              + QLatin1Char(',') + webColour(headings.gradientTo),
                          QStringLiteral("--dpi=%1").arg(settings.dpi),
                          QStringLiteral("--quality=%1").arg(settings.quality)};
    if (settings.quiet)
        arguments << QStringLiteral("--quiet");
    return arguments;
}

WorkerCommand workerCommand(const QString &programFolder, const WorkerSettings &settings)
{
    // Only the exact target jpg selects calvenne-pictures; any other target runs calvenne.
    const bool pictures = settings.target == QLatin1String("jpg");
    return {programFolder
                + (pictures ? QStringLiteral("/calvenne-pictures") : QStringLiteral("/calvenne")),
            workerArguments(settings)};
}

} // namespace calvenne::frontend
