/*
 * Runs a text-extraction program on a document and turns its output, taken from standard output or
 * from a file the program writes, into lines normalised by comparableLines.
 */
#include "ExternalReader.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace calvenne::wordprocessor {

QStringList comparableLines(QString text)
{
    // wv passes a manual line break through as the character itself.
    QStringList lines = text.remove(u'\r').replace(QChar(0x000B), u'\n').split(u'\n');
    for (QString &line : lines) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.front().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

bool ExternalReader::isInstalled() const
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

std::optional<QStringList> ExternalReader::read(const QString &fileName, QString *error) const
{
    QTemporaryDir folder;
    const QString outFile = folder.filePath(QStringLiteral("out.txt"));
    QStringList args;
    bool writesFile = false;
    for (const QString &argument : arguments) {
        writesFile |= argument == QLatin1String("%out");
        args << (argument == QLatin1String("%out") ? outFile : argument);
    }
    // The file name goes just before the output path when there is one, else at the end: {"-x",
    // "%out"} becomes {"-x", file, out}.
    args.insert(writesFile ? args.indexOf(outFile) : args.size(), fileName);

    QProcess process;
    process.start(program, args);
    // A run longer than 60 seconds, a crash or a nonzero exit code counts as failure.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *error = program + QStringLiteral(" failed: ")
                 + QString::fromLocal8Bit(process.readAllStandardError());
        return std::nullopt;
    }
    QByteArray output = process.readAllStandardOutput();
    // When the program writes a file, its standard output is ignored.
    if (writesFile) {
        QFile file(outFile);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = program + QStringLiteral(" wrote nothing");
            return std::nullopt;
        }
        output = file.readAll();
    }
    return comparableLines(QString::fromUtf8(output));
}

} // namespace calvenne::wordprocessor
