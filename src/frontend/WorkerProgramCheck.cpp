/*
 * Checks that the worker program is a file this process may execute, naming the program and its
 * role in the message.
 */
#include "WorkerProgramCheck.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace calvenne::frontend {

std::optional<QString> workerProgramProblem(const QString &program, const QString &target)
{
    const QString role = target == QLatin1String("jpg") ? QStringLiteral("picture converter")
                                                        : QStringLiteral("converter");
    // A directory at that path counts as missing.
    if (!QFileInfo(program).isFile())
        return QStringLiteral("the %1 %2 is missing: reinstall Calvenne").arg(role, program);
    // errno is read right after the failing access call, before anything can overwrite it.
    if (::access(QFile::encodeName(program).constData(), X_OK) != 0)
        return QStringLiteral("the %1 %2 cannot be run (%3): reinstall Calvenne")
            .arg(role, program, QString::fromLocal8Bit(std::strerror(errno)));
    return std::nullopt;
}

} // namespace calvenne::frontend
