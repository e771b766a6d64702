#pragma once

#include <QString>

#include <optional>

namespace calvenne::app {

// What `--skip-done` knows of an output folder: a small record, written into
// it after the presentation's output was put in place, that names the deck
// (its path, size and modification time), the options that shape the output,
// and every file the folder then held with its size. A folder whose record
// matches the deck and the options, and whose files are all still there at
// their sizes, holds that deck's complete output. A run killed before the
// record is written leaves none, so its deck is converted again.
namespace DoneRecord {

// The record's name inside an output folder; hidden, as it is ours.
inline const QString kFileName = QStringLiteral(".calvenne-done.json");

// What a complete output recorded of itself.
struct Output {
    int slides = 0;
    qint64 bytes = 0; // of the files the record lists
};

// The complete output of `deck` made with `options` in `outputFolder`, if
// the folder holds one.
std::optional<Output> completeOutput(const QString &deck, const QString &outputFolder,
                                     const QString &options);

// Records `outputFolder` as holding the complete output of `deck` made with
// `options`. Returns why it could not, if it could not.
std::optional<QString> write(const QString &deck, const QString &outputFolder,
                             const QString &options, int slides);

} // namespace DoneRecord
} // namespace calvenne::app
