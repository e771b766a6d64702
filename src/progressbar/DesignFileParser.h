#pragma once

#include "DesignPropertyStore.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace calvenne::progressbar {

// Reads a saved design from its JSON file form: one object of key/value pairs,
// fonts as nested objects {name, size, weight, italic, underline,
// strikethrough, charset}.
class DesignFileParser {
public:
    // The saved design of the main window's progress bar, built into the program.
    static constexpr const char *kMainWindowDesign = ":/progressbar/ProgressBar1.json";

    // The parsed store, or none when the text is not a JSON object; error says why.
    static std::optional<DesignPropertyStore> parse(const QByteArray &json,
                                                    QString *error = nullptr);

    // Reads and parses a file or resource path.
    static std::optional<DesignPropertyStore> parseFile(const QString &path,
                                                        QString *error = nullptr);
};

} // namespace calvenne::progressbar
