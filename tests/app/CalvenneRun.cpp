#include "CalvenneRun.h"

#include <QFile>
#include <QProcess>

CalvenneRun runCalvenne(const QStringList &arguments, const QString &workingDirectory,
                        const std::function<void()> &childSetup)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(CALVENNE_BINARY), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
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
