#include "WholeFile.h"

#include "AutomationError.h"

#include <QSaveFile>

#include <cerrno>

#include <unistd.h>

namespace calvenne::automation {

namespace {

[[noreturn]] void cannotWrite(const QString &path, const QString &reason)
{
    throw AutomationError(QStringLiteral("Cannot write the file %1: %2").arg(path, reason));
}

} // namespace

void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    // An uncommitted QSaveFile removes its temporary file when it goes out
    // of scope, so every early exit below leaves the target alone.
    QSaveFile file(path);
    // Unbuffered: QSaveFile would otherwise hold small writes back until the
    // flush inside commit(), which misses that flush's error and renames a
    // cut-off file over the target.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        cannotWrite(path, file.errorString());

    // A short write carries no reason of its own; writing the rest again
    // either finishes or fails with the system's reason.
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            cannotWrite(path, file.errorString());
        written += n;
    }

    // commit() syncs as well but ignores the result; some file systems
    // (network mounts, quotas, a failing disk) report a lost write only here.
    if (::fsync(file.handle()) != 0)
        cannotWrite(path, qt_error_string(errno));

    if (!file.commit())
        cannotWrite(path, file.errorString());
}

} // namespace calvenne::automation
