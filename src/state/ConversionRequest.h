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
enum class TargetWriter { Pictures, PlainText, WordDocument, Pdf };

// One row per target keyword: its writer, the ending of its file names
// (slide pictures: each picture's; documents: the one file's) and, for the
// word-processor targets, the format number given to SaveAs (none: the word
// processor's default format). The option checks, the help text, the writer
// dispatch and the saving all read this table, so a new target is one new
// row.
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
    {"jpg", TargetWriter::Pictures, ".jpg", std::nullopt},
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

// Targets only the command line offers, after the window's in its lists.
inline constexpr TargetType kCommandLineTargetTypes[] = {
    {"pdf", TargetWriter::Pdf, ".pdf", std::nullopt},
    {"png", TargetWriter::Pictures, ".png", std::nullopt},
};

// The row of a keyword of either table, compared case-sensitively; nullptr
// for none.
const TargetType *findTargetType(const QString &keyword);

bool isTargetKeyword(const QString &keyword);

// Whether the keyword's target draws slides (pictures, PDF) and so takes a
// slide selection.
bool targetDrawsSlides(const QString &keyword);

// Every keyword of both tables in order, separated by single spaces.
QString targetKeywordList();

} // namespace calvenne::state
