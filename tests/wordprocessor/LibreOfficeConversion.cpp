/*
 * Runs one soffice process to convert a batch of files, then collects each expected output by
 * name. What the process printed goes to the caller's log whether or not the conversion worked.
 */
#include "LibreOfficeConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace calvenne::wordprocessor {

bool hasLibreOffice()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

std::vector<QByteArray> convertWithLibreOffice(const QStringList &inputs, const QString &filter,
                                               const QString &ending, const QString &workFolder,
                                               QString *log)
{
    const QDir work(workFolder);
    const QString out = work.filePath(QStringLiteral("out"));
    QProcess process;
    // soffice takes the profile location as a file URL, so the local path is converted first; the
    // inputs come after all the options.
    process.start(
        QStandardPaths::findExecutable(QStringLiteral("soffice")),
        QStringList{QStringLiteral("-env:UserInstallation=")
                        + QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                    QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                    QStringLiteral("--outdir"), out}
            + inputs);
    // Waits at most 180000 ms, which is three minutes. A timeout replaces the log with a note, and
    // the printed output is then appended to it.
    if (!process.waitForFinished(180000))
        *log = QStringLiteral("soffice did not finish\n");
    *log +=
        QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput());
    std::vector<QByteArray> converted;
    for (const QString &input : inputs) {
        // Each output is named from the input's complete base name plus ending, e.g. deck.rtf with
        // .txt is read from out/deck.txt. A file that cannot be opened gives an empty entry.
        QFile file(QDir(out).filePath(QFileInfo(input).completeBaseName() + ending));
        converted.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return converted;
}

} // namespace calvenne::wordprocessor
