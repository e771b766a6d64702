/*
 * Header-only helpers for tests that run the calvenne binary. The binary's path and the source
 * folder come from the CALVENNE_BINARY and CALVENNE_SOURCE_DIR macros.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace calvenne {

// Runs the calvenne binary and keeps what it printed.
struct ProcessRun {
    int exitCode = -1; // -1: it crashed or did not finish
    QString out;
    QString err;
};

inline ProcessRun runCalvenne(const QStringList &arguments, const QString &workingDirectory = QString()) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(CALVENNE_BINARY), arguments);
    // waitForFinished gives up after 60000 milliseconds; the exit status then decides whether
    // exitCode is kept.
    process.waitForFinished(60000);
    ProcessRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline QByteArray readFile(const QString &path) {
    QFile file(path);
    // A file that cannot be opened reads as the text "<missing>", which then shows up in a failed
    // comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline QString sampleDeck(const char *name) {
    return QStringLiteral(CALVENNE_SOURCE_DIR "/assets/sample-deck/") + QLatin1String(name);
}

} // namespace calvenne
