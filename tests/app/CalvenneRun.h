#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Runs the calvenne binary with `arguments`, waiting for it to end; a
// non-empty `childSetup` runs in the child just before the program starts.
struct CalvenneRun {
    int exitCode = -1; // -1 when it did not exit normally
    QString out;
};
CalvenneRun runCalvenne(const QStringList &arguments, const std::function<void()> &childSetup = {});

// The bytes of a file, or "<missing>".
QByteArray readFileOrMissing(const QString &path);
