#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// What a run of the calvenne binary printed and how it ended.
struct CalvenneRun {
    int exitCode = -1; // -1 when it did not exit normally
    QString out;
    QString err;
};

// Runs the calvenne binary with `arguments` in `workingDirectory` (the
// current one when empty), waiting for it to end; a non-empty `childSetup`
// runs in the child just before the program starts.
CalvenneRun runCalvenne(const QStringList &arguments, const QString &workingDirectory = {},
                        const std::function<void()> &childSetup = {});

// Every file below `folder` (hidden ones too), relative path -> bytes.
QMap<QString, QByteArray> filesBelow(const QString &folder);

// The bytes of a file, or "<missing>".
QByteArray readFileOrMissing(const QString &path);

// A deck of assets/sample-deck, by file name.
QString sampleDeck(const char *name);
