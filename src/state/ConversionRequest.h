#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace calvenne::state {

// What the user asks for: the input text (a presentation or a folder) and
// the target keyword.
struct ConversionRequest {
    QString input;
    QString target;
};

// The writer that makes a target's output.
enum class TargetWriter { Pictures, PlainText, WordDocument };

// One row per target keyword: its writer and, for the word-processor
// targets, the ending of the file name and the format number given to
// SaveAs (none: the word processor's default format). The option checks,
// the help text, the writer dispatch and the saving all read this table, so
// a new target is one new row.
struct TargetType {
    const char *keyword;
    TargetWriter writer;
    const char *ending;
    std::optional<std::int16_t> format;
};

// The rows in the order the window offers them. "rtf" writes base name +
// ".rtf": a file without an extension would be of no use to anyone opening
// the folder.
inline constexpr TargetType kTargetTypes[] = {
    {"jpg", TargetWriter::Pictures, "", std::nullopt},
    {"doc", TargetWriter::WordDocument, ".doc", std::nullopt},
    {"htm", TargetWriter::WordDocument, ".htm", 8},
    {"html", TargetWriter::WordDocument, ".html", 8},
    {"txt", TargetWriter::PlainText, "", std::nullopt},
    {"stxt", TargetWriter::WordDocument, ".txt", 2},
    {"mht", TargetWriter::WordDocument, ".mht", 9},
    {"mhtml", TargetWriter::WordDocument, ".mhtml", 9},
    {"csshtml", TargetWriter::WordDocument, ".html", 10},
    {"rtf", TargetWriter::WordDocument, ".rtf", 6},
    {"xml", TargetWriter::WordDocument, ".xml", 11},
};

// The row of a keyword, compared case-sensitively; nullptr for none.
const TargetType *findTargetType(const QString &keyword);

bool isTargetKeyword(const QString &keyword);

// Every keyword in table order, separated by single spaces.
QString targetKeywordList();

} // namespace calvenne::state
