#include "CommandLineOptions.h"

#include "ConversionRequest.h"

namespace calvenne {

std::optional<WordColor> parseWebColor(const QString &text) {
    QString digits = text;
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    if (digits.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    const uint red = (rgb >> 16) & 0xFF, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    return WordColor(red | (green << 8) | (blue << 16));
}

QString usageText() {
    return QStringLiteral(
        "Usage:\n"
        "  calvenne                               open the window\n"
        "  calvenne convert INPUT [options]       convert without a window\n"
        "\n"
        "INPUT is a presentation or a folder of presentations.\n"
        "\n"
        "Options:\n"
        "  -t, --to KEYWORD        jpg doc htm html txt stxt mht mhtml csshtml rtf xml (default jpg)\n"
        "      --headings MODE     single | gradient (default single)\n"
        "      --heading-color RRGGBB            single heading colour   (default CC98FF)\n"
        "      --gradient RRGGBB RRGGBB          gradient colours        (default FFFF00 8080FF)\n"
        "  -j, --jobs N            presentations converted at once (default 1)\n"
        "  -q, --quiet             no progress output\n"
        "      --version, --help\n");
}

namespace {

ParsedCommandLine usageError(const QString &message) {
    ParsedCommandLine parsed;
    parsed.action = ParsedCommandLine::Action::UsageError;
    parsed.error = message;
    return parsed;
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &arguments) {
    ParsedCommandLine parsed;
    if (arguments.isEmpty())
        return parsed;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            parsed.action = ParsedCommandLine::Action::Help;
            return parsed;
        }
        if (argument == QLatin1String("--version")) {
            parsed.action = ParsedCommandLine::Action::Version;
            return parsed;
        }
    }
    if (arguments.first() != QLatin1String("convert"))
        return usageError(QStringLiteral("unknown command: ") + arguments.first());

    parsed.action = ParsedCommandLine::Action::Convert;
    ConvertOptions &options = parsed.convert;
    bool haveInput = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        auto value = [&](int offset = 1) -> std::optional<QString> {
            if (i + offset >= arguments.size())
                return std::nullopt;
            return arguments[i + offset];
        };
        if (argument == QLatin1String("-t") || argument == QLatin1String("--to")) {
            const auto keyword = value();
            if (!keyword || !isTargetKeyword(*keyword))
                return usageError(QStringLiteral("--to needs one of: jpg doc htm html txt stxt "
                                                 "mht mhtml csshtml rtf xml"));
            options.target = *keyword;
            ++i;
        } else if (argument == QLatin1String("--headings")) {
            const auto mode = value();
            if (mode == QLatin1String("single"))
                options.headings = HeadingColouring::Single;
            else if (mode == QLatin1String("gradient"))
                options.headings = HeadingColouring::Gradient;
            else
                return usageError(QStringLiteral("--headings needs single or gradient"));
            ++i;
        } else if (argument == QLatin1String("--heading-color")) {
            const auto color = value() ? parseWebColor(*value()) : std::nullopt;
            if (!color || *color == 0)
                return usageError(QStringLiteral("--heading-color needs a colour RRGGBB other than black"));
            options.headingColor = *color;
            ++i;
        } else if (argument == QLatin1String("--gradient")) {
            const auto from = value(1) ? parseWebColor(*value(1)) : std::nullopt;
            const auto to = value(2) ? parseWebColor(*value(2)) : std::nullopt;
            if (!from || !to || *from == 0 || *to == 0)
                return usageError(QStringLiteral("--gradient needs two colours RRGGBB other than black"));
            options.gradientFrom = *from;
            options.gradientTo = *to;
            i += 2;
        } else if (argument == QLatin1String("-j") || argument == QLatin1String("--jobs")) {
            bool ok = false;
            const int jobs = value() ? value()->toInt(&ok) : 0;
            if (!ok || jobs < 1 || jobs > 64)
                return usageError(QStringLiteral("--jobs needs a number from 1 to 64"));
            options.jobs = jobs;
            ++i;
        } else if (argument == QLatin1String("-q") || argument == QLatin1String("--quiet")) {
            options.quiet = true;
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            return usageError(QStringLiteral("unknown option: ") + argument);
        } else if (!haveInput) {
            options.input = argument;
            haveInput = true;
        } else {
            return usageError(QStringLiteral("only one INPUT may be given"));
        }
    }
    if (!haveInput)
        return usageError(QStringLiteral("convert needs an INPUT"));
    return parsed;
}

} // namespace calvenne
