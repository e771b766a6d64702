#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace calvenne::wordprocessor {

// A document's text as the read-back tests compare it: one line a paragraph
// or manual line break, without the empty lines before and after and
// without trailing blanks, which readers add or drop as they like.
QStringList comparableLines(QString text);

// Runs a program that extracts the text of a document and gives its output
// as comparableLines. Empty when the program is not installed or fails;
// `error` then says why.
struct ExternalReader {
    QString program;
    QStringList arguments; // before the file name; "%out" stands for an output file

    bool isInstalled() const;
    std::optional<QStringList> read(const QString &fileName, QString *error) const;
};

} // namespace calvenne::wordprocessor
