/*
 * Reads a list of input names from a named file or from standard input and splits it into entries,
 * leaving out empty ones, so that a list can name inputs the same way the command line does.
 */
#include "InputList.h"

#include "FileNameBytes.h"

#include <QFile>

#include <cstdio>

namespace calvenne::app {

std::variant<QStringList, InputListError> readInputList(const QString &file, bool nullSeparated)
{
    QFile list;
    // "-" opens the QFile on stdin here, so the isOpen test below skips opening a file by name.
    const bool standardInput = file == QLatin1String("-");
    if (standardInput)
        list.open(stdin, QIODevice::ReadOnly);
    else
        list.setFileName(file);
    const auto failure = [&] {
        return InputListError{QStringLiteral("cannot read the list of inputs %1: %2")
                                  .arg(standardInput ? QStringLiteral("from standard input") : file,
                                       list.errorString())};
    };
    if (!list.isOpen() && !list.open(QIODevice::ReadOnly))
        return failure();
    const QByteArray bytes = list.readAll();
    if (list.error() != QFileDevice::NoError)
        return failure();
    QStringList inputs;
    // For example, "a\n\nb\n" splits into "a", "", "b" and "", which gives the two names a and b.
    // A blank line or a trailing separator adds nothing.
    for (const QByteArray &entry : bytes.split(nullSeparated ? '\0' : '\n')) {
        if (!entry.isEmpty())
            inputs << frontend::decodeFileName(entry);
    }
    return inputs;
}

} // namespace calvenne::app
