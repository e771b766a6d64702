#pragma once

#include "ConverterState.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace calvenne {

// What `calvenne convert INPUT [options]` asks for.
struct ConvertOptions {
    QString input;
    QString target = QStringLiteral("jpg");
    HeadingColouring headings = HeadingColouring::Single;
    WordColor headingColor = 0xFF98CC;  // CC98FF on the command line
    WordColor gradientFrom = 0x00FFFF;  // FFFF00
    WordColor gradientTo = 0xFF8080;    // 8080FF
    int jobs = 1;
    bool quiet = false;
};

struct ParsedCommandLine {
    enum class Action { OpenWindow, Convert, Help, Version, UsageError };
    Action action = Action::OpenWindow;
    ConvertOptions convert;
    QString error;
};

// Parses the arguments after the program name.
ParsedCommandLine parseCommandLine(const QStringList &arguments);

// Web-style RRGGBB to 0x00BBGGRR; empty when the text is not six hex digits.
std::optional<WordColor> parseWebColor(const QString &text);

QString usageText();

} // namespace calvenne
