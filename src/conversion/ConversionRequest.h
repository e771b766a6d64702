#pragma once

#include <QString>

namespace calvenne {

// What the user asks for: the input text (a presentation or a folder) and
// the target keyword.
struct ConversionRequest {
    QString input;
    QString target;
};

// The target keywords, in the order the window offers them.
inline constexpr const char *TargetKeywords[] = {"jpg", "doc",  "htm",   "html",    "txt", "stxt",
                                                 "mht", "mhtml", "csshtml", "rtf", "xml"};

bool isTargetKeyword(const QString &keyword);

} // namespace calvenne
