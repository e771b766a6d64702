/*
 * Turns the arguments after the program name into one ParsedCommandLine: the window, help, the
 * version, a usage error with its message, or a conversion with checked ConvertOptions.
 * parseCommandLine first joins two-value --gradient arguments, lets QCommandLineParser split
 * options from positionals, and on a parse failure walks the same arguments again to name the
 * unknown one. It then checks each option's value in turn and returns at the first that fails, so
 * only one error is ever reported. usageText is the help text, and workerArguments turns checked
 * options back into the arguments a worker is given.
 */
#include "CommandLineOptions.h"

#include "ConversionRequest.h"
#include "FileNameBytes.h"
#include "WorkerLaunch.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace calvenne::app {

// Accepts six hex digits with an optional leading # and reorders them so red sits in the low byte:
// "CC98FF" gives red 0xCC, green 0x98, blue 0xFF and the value 0xFF98CC. Any other length, or
// digits toUInt cannot read, gives no colour.
std::optional<automation::WordColor> parseWebColor(const QString &text)
{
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
    return automation::WordColor(red | (green << 8) | (blue << 16));
}

QString usageText()
{
    // %1 is filled with the target keywords, the same list the --to error shows.
    return QStringLiteral(
               "Usage:\n"
               "  calvenne                                 open the window\n"
               "  calvenne convert INPUT... [options]      convert without a window\n"
               "  calvenne serve [--socket PATH]           run calvenne-run's conversions from one resident process\n"
               "\n"
               "Each INPUT is a presentation (.ppt, .pptx) or a folder of them.\n"
               "\n"
               "Options:\n"
               "  -t, --to KEYWORD        %1 (default jpg)\n"
               "      --headings MODE     single | gradient (default single)\n"
               "      --heading-color RRGGBB            single heading colour   (default CC98FF)\n"
               "      --gradient RRGGBB RRGGBB          gradient colours        (default FFFF00 8080FF)\n"
               "  -j, --jobs N            presentations converted at once (default 1)\n"
               "      --timeout SECONDS   give a presentation up after this long (default 300; 0: never)\n"
               "  -o, --output-dir DIR    write the output folders into DIR instead of beside the inputs\n"
               "  -r, --recursive         also convert the presentations in sub-folders of a folder\n"
               "      --dpi N             slide pictures at N dots per inch (default 96: 960 x 720 for 10 x 7.5 in)\n"
               "      --quality Q         JPEG quality of slide pictures, 1 to 100 (default 90)\n"
               "      --slides LIST       only these slides for jpg, png and pdf: 1-3,7 (names keep the slide's number)\n"
               "      --pdfa              write the PDF as PDF/A-1b, for archives\n"
               "  -q, --quiet             standard error shows failures only (no progress, no summary)\n"
               "\n"
               "For clusters:\n"
               "      --files-from FILE   also convert the inputs FILE lists, one a line (-: standard input)\n"
               "      --null              the list's inputs end with a NUL byte (find -print0)\n"
               "      --shard K/N         convert only the K-th of N shares of the presentations (K from 0)\n"
               "      --results FILE      write one JSON line per presentation into FILE\n"
               "      --skip-done         leave out presentations whose complete output is already there\n"
               "      --max-memory MB     a presentation whose worker needs more fails with \"out of memory\"\n"
               "      --version, --help\n"
               "\n"
               "Each finished presentation prints \"ok<TAB>input<TAB>output folder\",\n"
               "\"skipped<TAB>input<TAB>output folder\" or \"failed<TAB>input<TAB>reason\"\n"
               "on standard output, names escaped as by\n"
               "`ls --quoting-style=escape`. A file whose name starts with - goes after --.\n"
               "Exit status: 0 all converted, 1 at least one failed (or standard output could\n"
               "not be written, which stops the run), 2 bad usage or an input that does not exist.\n")
        .arg(state::targetKeywordList());
}

namespace {

// A result with only the action and message set; the convert options keep their defaults.
ParsedCommandLine usageError(const QString &message)
{
    ParsedCommandLine parsed;
    parsed.action = ParsedCommandLine::Action::UsageError;
    parsed.error = message;
    return parsed;
}

// QCommandLineParser gives an option one value; `--gradient FROM TO` takes
// two, so they are joined into `--gradient=FROM,TO` before parsing. A value
// that already holds a comma is left as it is.
QStringList joinGradientValues(const QStringList &arguments)
{
    // For example --gradient FFFF00 8080FF becomes the one argument --gradient=FFFF00,8080FF.
    QStringList joined;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Everything from -- on is copied unchanged, so a file named --gradient after -- is never
        // joined.
        if (argument == QLatin1String("--"))
            return joined + arguments.mid(i);
        // Joined only when two arguments follow; with fewer, --gradient passes through and the
        // parser or the colour check rejects it.
        if (argument == QLatin1String("--gradient") && i + 2 < arguments.size()
            && !arguments[i + 1].contains(QLatin1Char(','))) {
            joined << QStringLiteral("--gradient=") + arguments[i + 1] + QLatin1Char(',')
                          + arguments[i + 2];
            // Skips the two values just consumed.
            i += 2;
        } else {
            joined << argument;
        }
    }
    return joined;
}

// The argument holding the first option `options` does not know, as it was
// given; empty when there is none. QCommandLineParser names an unknown
// option without its dashes, and reads "-dash.ppt" as the letters d, a, s,
// ., p, p, so its own message names neither the argument nor the way out.
// The arguments are walked as it walks them: an option that takes a value
// takes the rest of its argument, or the next one.
QString unknownOptionArgument(const QStringList &arguments,
                              const QList<QCommandLineOption> &options)
{
    // Maps every name of every option, short and long, to whether it takes a value; an empty value
    // name marks a plain flag.
    QHash<QString, bool> takesValue;
    for (const QCommandLineOption &option : options) {
        for (const QString &name : option.names())
            takesValue.insert(name, !option.valueName().isEmpty());
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Arguments after -- are positionals and are never checked.
        if (argument == QLatin1String("--"))
            break;
        if (argument.startsWith(QLatin1String("--"))) {
            // For --name=value only the part before the first = is looked up, and the answer drops
            // the value: --colour=red is reported as --colour.
            const QString name = argument.mid(2).section(QLatin1Char('='), 0, 0);
            const auto known = takesValue.constFind(name);
            if (known == takesValue.cend())
                return QStringLiteral("--") + name;
            // A long option that takes a value and has no = also takes the next argument, which is
            // then not checked.
            if (*known && !argument.contains(QLatin1Char('=')))
                ++i;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            // A single-dash argument is read letter by letter as a cluster of short options; the
            // first unknown letter makes the whole argument the answer, so -dash.ppt is returned
            // whole.
            for (qsizetype at = 1; at < argument.size(); ++at) {
                const auto known = takesValue.constFind(argument.mid(at, 1));
                if (known == takesValue.cend())
                    return argument;
                if (*known) {
                    // A letter that takes a value ends the cluster: the rest of the argument is
                    // its value, as in -j4, or, when it is the last letter, the next argument is,
                    // as in -j 4.
                    i += at + 1 == argument.size() ? 1 : 0;
                    break;
                }
                // An = right after a flag letter also ends the cluster; what follows is not looked
                // up.
                if (at + 1 < argument.size() && argument[at + 1] == QLatin1Char('='))
                    break;
            }
        }
    }
    // Empty when every option is known, which leaves the caller with the parser's own message, as
    // for an option missing its value.
    return QString();
}

QString unknownOptionMessage(const QString &argument)
{
    // "--colour" and "-x" are plainly meant as options; "-dash.ppt" is more
    // likely a file's name.
    static const QRegularExpression optionLike(QStringLiteral("^(--[a-z][a-z-]*|-.)$"));
    QString message = QStringLiteral("unknown option ") + argument;
    // The pattern matches -- then a lowercase letter and lowercase letters or dashes, or one dash
    // and exactly one character; anything else, such as -dash.ppt or --Colour, also gets the hint
    // about --.
    if (!optionLike.match(argument).hasMatch())
        message += QStringLiteral(" (to name a file that starts with -, put -- before it)");
    return message;
}

std::optional<automation::WordColor> nonBlackColor(const QString &text)
{
    // Black (000000) is refused like an unreadable colour, in line with the messages that ask for
    // a colour other than black.
    const auto color = parseWebColor(text);
    if (!color || *color == 0)
        return std::nullopt;
    return color;
}

// The option's whole-number value when it is set and lies in [low, high].
bool readNumber(const QCommandLineParser &parser, const QCommandLineOption &option, int low,
                int high, int &value)
{
    // An option not given passes and leaves value at the caller's default.
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    // value is written before the range check, so on failure it may hold the bad number or 0;
    // every caller returns a usage error then.
    value = parser.value(option).toInt(&ok);
    return ok && value >= low && value <= high;
}

// "K/N" with N from 1 to a million and K from 0 to N-1.
bool readShard(const QString &text, int &shard, int &shards)
{
    // Anything but exactly one slash fails; "3/8" gives share 3 of 8, while "8/8" fails since K
    // must be below N.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 2)
        return false;
    bool shardOk = false, shardsOk = false;
    shard = parts[0].toInt(&shardOk);
    shards = parts[1].toInt(&shardsOk);
    return shardOk && shardsOk && shards >= 1 && shards <= 1000000 && shard >= 0 && shard < shards;
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    // No arguments at all returns the default-constructed result untouched.
    ParsedCommandLine parsed;
    if (arguments.isEmpty())
        return parsed;

    // Options given a value name take a value; the rest are flags.
    const QCommandLineOption to({QStringLiteral("t"), QStringLiteral("to")}, {},
                                QStringLiteral("KEYWORD"));
    const QCommandLineOption headings(QStringLiteral("headings"), {}, QStringLiteral("MODE"));
    const QCommandLineOption headingColor(QStringLiteral("heading-color"), {},
                                          QStringLiteral("RRGGBB"));
    const QCommandLineOption gradient(QStringLiteral("gradient"), {}, QStringLiteral("FROM,TO"));
    const QCommandLineOption jobs({QStringLiteral("j"), QStringLiteral("jobs")}, {},
                                  QStringLiteral("N"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), {}, QStringLiteral("SECONDS"));
    const QCommandLineOption outputDir({QStringLiteral("o"), QStringLiteral("output-dir")}, {},
                                       QStringLiteral("DIR"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), {}, QStringLiteral("N"));
    const QCommandLineOption quality(QStringLiteral("quality"), {}, QStringLiteral("Q"));
    const QCommandLineOption slides(QStringLiteral("slides"), {}, QStringLiteral("LIST"));
    const QCommandLineOption pdfa(QStringLiteral("pdfa"));
    const QCommandLineOption recursive(
        QStringList{QStringLiteral("r"), QStringLiteral("recursive")});
    const QCommandLineOption quiet(QStringList{QStringLiteral("q"), QStringLiteral("quiet")});
    const QCommandLineOption filesFrom(QStringLiteral("files-from"), {}, QStringLiteral("FILE"));
    const QCommandLineOption nullSeparated(QStringLiteral("null"));
    const QCommandLineOption shard(QStringLiteral("shard"), {}, QStringLiteral("K/N"));
    const QCommandLineOption results(QStringLiteral("results"), {}, QStringLiteral("FILE"));
    const QCommandLineOption skipDone(QStringLiteral("skip-done"));
    const QCommandLineOption maxMemory(QStringLiteral("max-memory"), {}, QStringLiteral("MB"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    // --worker is accepted but left out of the help listing.
    QCommandLineOption worker(QStringLiteral("worker"));
    worker.setFlags(QCommandLineOption::HiddenFromHelp);

    // The same list feeds the parser and the unknown-option walk, so both know the same options.
    const QList<QCommandLineOption> known{
        to,    headings, headingColor, gradient,      jobs,   timeout, outputDir, recursive,
        dpi,   quality,  filesFrom,    nullSeparated, shard,  results, skipDone,  maxMemory,
        quiet, help,     version,      worker,        slides, pdfa};
    QCommandLineParser parser;
    parser.addOptions(known);
    const QStringList joined = joinGradientValues(arguments);
    // parse treats the first element as the program name, hence the leading "calvenne"; it sees
    // the arguments with --gradient already joined.
    if (!parser.parse(QStringList{QStringLiteral("calvenne")} + joined)) {
        // The walk runs on the same joined list the parser saw, so both read the arguments alike.
        const QString unknown = unknownOptionArgument(joined, known);
        return usageError(unknown.isEmpty() ? parser.errorText() : unknownOptionMessage(unknown));
    }
    // Help wins over version, and both win over bad option values and a missing command, which are
    // only checked later.
    if (parser.isSet(help)) {
        parsed.action = ParsedCommandLine::Action::Help;
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.action = ParsedCommandLine::Action::Version;
        return parsed;
    }

    QStringList positional = parser.positionalArguments();
    // `calvenne FILE...` without options, as a file manager's "Open with"
    // starts it: the window, with the input filled in.
    if (!positional.isEmpty() && parser.optionNames().isEmpty()
        && positional.first() != QLatin1String("convert") && QFileInfo::exists(positional.first()))
        return parsed;
    // Only the first positional is tested for existence above, and any option at all makes this a
    // command that must begin with the word convert.
    if (positional.isEmpty() || positional.first() != QLatin1String("convert"))
        return usageError(positional.isEmpty()
                              ? QStringLiteral("options need the command convert")
                              : QStringLiteral("unknown command: ") + positional.first());
    // The word convert is dropped; what remains are the inputs.
    positional.removeFirst();

    parsed.action = ParsedCommandLine::Action::Convert;
    ConvertOptions &options = parsed.convert;
    options.inputs = positional;
    // The checks below apply to a worker's arguments as well.
    options.worker = parser.isSet(worker);
    options.quiet = parser.isSet(quiet);
    options.recursive = parser.isSet(recursive);
    // The target is read before --slides and --pdfa, whose checks look at it; without --to it
    // keeps its default.
    if (parser.isSet(to)) {
        options.target = parser.value(to);
        if (!state::isTargetKeyword(options.target))
            return usageError(QStringLiteral("--to needs one of: ") + state::targetKeywordList());
    }
    if (parser.isSet(headings)) {
        const QString mode = parser.value(headings);
        if (mode == QLatin1String("single"))
            options.headings = state::HeadingColouring::Single;
        else if (mode == QLatin1String("gradient"))
            options.headings = state::HeadingColouring::Gradient;
        else
            return usageError(QStringLiteral("--headings needs single or gradient"));
    }
    if (parser.isSet(headingColor)) {
        const auto color = nonBlackColor(parser.value(headingColor));
        if (!color)
            return usageError(
                QStringLiteral("--heading-color needs a colour RRGGBB other than black"));
        options.headingColor = *color;
    }
    if (parser.isSet(gradient)) {
        // The value, joined from two arguments or given as FROM,TO, must split into exactly two
        // colours, neither black.
        const QStringList colors = parser.value(gradient).split(QLatin1Char(','));
        const auto from = colors.size() == 2 ? nonBlackColor(colors[0]) : std::nullopt;
        const auto toColor = colors.size() == 2 ? nonBlackColor(colors[1]) : std::nullopt;
        if (!from || !toColor)
            return usageError(
                QStringLiteral("--gradient needs two colours RRGGBB other than black"));
        options.gradientFrom = *from;
        options.gradientTo = *toColor;
    }
    // Ranges: jobs 1 to 64, timeout 0 to 86400 seconds, dpi 10 to 600, quality 1 to 100, memory 0
    // to 16777216 MB (1 << 24).
    if (!readNumber(parser, jobs, 1, 64, options.jobs))
        return usageError(QStringLiteral("--jobs needs a number from 1 to 64"));
    if (!readNumber(parser, timeout, 0, 86400, options.timeoutSeconds))
        return usageError(QStringLiteral("--timeout needs a number of seconds from 0 to 86400"));
    if (!readNumber(parser, dpi, 10, 600, options.dpi))
        return usageError(QStringLiteral("--dpi needs a number from 10 to 600"));
    if (!readNumber(parser, quality, 1, 100, options.quality))
        return usageError(QStringLiteral("--quality needs a number from 1 to 100"));
    if (!readNumber(parser, maxMemory, 0, 1 << 24, options.maxMemoryMb))
        return usageError(
            QStringLiteral("--max-memory needs a number of MB from 0 to 16777216 (0: no limit)"));
    // Without --shard, shard and shards keep their defaults.
    if (parser.isSet(shard) && !readShard(parser.value(shard), options.shard, options.shards))
        return usageError(
            QStringLiteral("--shard needs K/N: a number N of shares from 1 to 1000000 "
                           "and a share K from 0 to N-1"));
    options.skipDone = parser.isSet(skipDone);
    options.nullSeparated = parser.isSet(nullSeparated);
    // "-" is kept as the text "-"; an empty value, as from --files-from=, is refused.
    if (parser.isSet(filesFrom)) {
        options.filesFrom = parser.value(filesFrom);
        if (options.filesFrom.isEmpty())
            return usageError(QStringLiteral("--files-from needs a file, or - for standard input"));
    } else if (options.nullSeparated) {
        return usageError(QStringLiteral("--null goes with --files-from"));
    }
    if (parser.isSet(results)) {
        options.resultsFile = parser.value(results);
        if (options.resultsFile.isEmpty())
            return usageError(QStringLiteral("--results needs a file"));
    }
    if (parser.isSet(slides)) {
        const auto selection = state::SlideSelection::parse(parser.value(slides));
        if (!selection)
            return usageError(QStringLiteral("--slides needs slide numbers and ranges, as 1-3,7"));
        // The list must parse before the target is checked, so a bad list is the error reported
        // first.
        if (!state::targetDrawsSlides(options.target))
            return usageError(QStringLiteral("--slides works with --to jpg, png and pdf"));
        options.slides = *selection;
    }
    options.pdfa = parser.isSet(pdfa);
    // --pdfa is allowed only when the target text is exactly pdf.
    if (options.pdfa && options.target != QLatin1String("pdf"))
        return usageError(QStringLiteral("--pdfa works with --to pdf"));
    if (parser.isSet(outputDir)) {
        // An empty value, as from --output-dir=, is refused.
        options.outputDir = parser.value(outputDir);
        if (options.outputDir.isEmpty())
            return usageError(QStringLiteral("--output-dir needs a folder"));
        // Qt would make, and write into, a folder of another name.
        if (frontend::holdsUndecodableBytes(options.outputDir))
            return usageError(QStringLiteral("--output-dir: the folder name %1 is not valid in the "
                                             "locale's encoding")
                                  .arg(options.outputDir));
    }
    // A worker may start with no inputs; any other convert needs an INPUT or a --files-from list.
    if (options.inputs.isEmpty() && options.filesFrom.isEmpty() && !options.worker)
        return usageError(QStringLiteral("convert needs an INPUT"));
    // An empty argument, as from "", is refused even among other inputs.
    if (options.inputs.contains(QString()))
        return usageError(QStringLiteral("an INPUT may not be empty"));
    return parsed;
}

QStringList workerArguments(const ConvertOptions &options)
{
    // Only target, heading colours, dpi, quality and quiet go through the shared builder; jobs,
    // timeout, output folder, file list, shard, results, skip-done and memory limit are not passed
    // on.
    QStringList arguments = frontend::workerArguments(
        {options.target,
         {options.headings, options.headingColor, options.gradientFrom, options.gradientTo},
         options.dpi,
         options.quality,
         options.quiet});
    // The window never draws a selection or PDF/A, so these stay with the
    // command line's own options.
    if (!options.slides.isAll())
        arguments << QStringLiteral("--slides=") + options.slides.text();
    if (options.pdfa)
        arguments << QStringLiteral("--pdfa");
    return arguments;
}

} // namespace calvenne::app
