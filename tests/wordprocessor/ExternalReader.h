#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace calvenne {

// Runs a program that extracts the text of a document and gives its output
// as lines (a manual line break ends one too), without the empty lines
// before and after and without trailing blanks. Empty when the program is not installed or fails; `error` then
// says why.
struct ExternalReader {
    QString program;
    QStringList arguments;  // before the file name; "%out" stands for an output file

    bool isInstalled() const;
    std::optional<QStringList> read(const QString &fileName, QString *error) const;
};

} // namespace calvenne
