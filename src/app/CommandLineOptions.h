#pragma once

#include "HeadingChoice.h"
#include "SlideSelection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace calvenne::app {

// What `calvenne convert INPUT... [options]` asks for.
struct ConvertOptions {
    QStringList inputs;
    QString target = QStringLiteral("jpg");
    state::HeadingColouring headings = frontend::HeadingChoice::initial().headings;
    automation::WordColor headingColor = frontend::HeadingChoice::initial().title;
    automation::WordColor gradientFrom = frontend::HeadingChoice::initial().gradientFrom;
    automation::WordColor gradientTo = frontend::HeadingChoice::initial().gradientTo;
    int jobs = 1;
    bool quiet = false;
    // Seconds one presentation may take before it is given up; 0: no limit.
    int timeoutSeconds = 300;
    // Where output folders go instead of beside each presentation.
    QString outputDir;
    bool recursive = false;
    // Slide pictures: resolution and JPEG quality.
    int dpi = 96;
    int quality = 90;
    // A file listing more inputs, one a line ("-": standard input), or
    // NUL-separated with `nullSeparated`.
    QString filesFrom;
    bool nullSeparated = false;
    // This run converts the shard-th of shards shares of the presentations.
    int shard = 0;
    int shards = 1;
    // A file that gets one JSON line per presentation.
    QString resultsFile;
    // Presentations whose output folder holds this run's complete output of
    // them are not converted again.
    bool skipDone = false;
    // Memory each worker process may take, in MiB; 0: no limit.
    int maxMemoryMb = 0;
    // The slides the picture and PDF targets take.
    state::SlideSelection slides;
    // PDF documents as PDF/A-1b.
    bool pdfa = false;
    // Internal: this process converts what its supervisor sends on standard input.
    bool worker = false;
};

struct ParsedCommandLine {
    enum class Action { OpenWindow, Convert, Help, Version, UsageError };
    Action action = Action::OpenWindow;
    ConvertOptions convert;
    QString error;
};

// Parses the arguments after the program name.
ParsedCommandLine parseCommandLine(const QStringList &arguments);

// The arguments that give a worker process the options of `options` (all
// but the inputs and what only the supervisor uses).
QStringList workerArguments(const ConvertOptions &options);

// Web-style RRGGBB to 0x00BBGGRR; empty when the text is not six hex digits.
std::optional<automation::WordColor> parseWebColor(const QString &text);

QString usageText();

} // namespace calvenne::app
