/*
 * Out-of-line helpers for tests that run the calvenne binary and compare the files it leaves
 * behind.
 */
#include "CalvenneRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

CalvenneRun runCalvenne(const QStringList &arguments, const QString &workingDirectory,
                        const std::function<void()> &childSetup)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    // The setup is handed to QProcess::setChildProcessModifier, which runs it in the child after
    // fork and before the program is executed.
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(CALVENNE_BINARY), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    // A QMap keeps the relative paths sorted, so two trees compare equal whatever order the
    // iterator visits them in.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFileOrMissing(path));
    }
    return files;
}

QByteArray readFileOrMissing(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString sampleDeck(const char *name)
{
    return QStringLiteral(CALVENNE_SOURCE_DIR "/assets/sample-deck/") + QLatin1String(name);
}
