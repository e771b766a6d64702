/*
 * Writes each presentation's result as one compact JSON line to a file held by a raw descriptor.
 * open creates or truncates the file, the destructor closes it, and write loops until the whole
 * line is out or returns the error that stopped it. Names whose bytes are not UTF-8 are escaped
 * before they go into the JSON.
 */
#include "ResultsFile.h"

#include "FileNameBytes.h"
#include "TerminalText.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace calvenne::app {

namespace {

// JSON holds Unicode text: a name whose bytes are not UTF-8 is given as the
// result lines give it, its bytes escaped.
QString jsonName(const QString &name)
{
    return frontend::holdsUndecodableBytes(name) ? escapedText(name) : name;
}

} // namespace

ResultsFile::~ResultsFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<QString> ResultsFile::open(const QString &path)
{
    // O_CLOEXEC keeps the descriptor out of any program exec'd from this process; the 0666 mode is
    // narrowed by the umask.
    m_fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return QStringLiteral("cannot write the results file %1: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    return std::nullopt;
}

QByteArray ResultsFile::line(const PresentationResult &result)
{
    const QJsonObject object{{QStringLiteral("input"), jsonName(result.input)},
                             {QStringLiteral("output"), jsonName(result.output)},
                             {QStringLiteral("status"), result.status},
                             {QStringLiteral("reason"), jsonName(result.reason)},
                             {QStringLiteral("slides"), result.slides},
                             {QStringLiteral("bytes"), result.bytes},
                             {QStringLiteral("seconds"), qRound(result.seconds * 1000) / 1000.0},
                             {QStringLiteral("target"), result.target}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::error_code ResultsFile::write(const PresentationResult &result)
{
    const QByteArray bytes = line(result);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(m_fd, bytes.constData() + written, std::size_t(bytes.size() - written));
        // An interrupted write is tried again, and a write that returns 0 is reported as EIO, so
        // the loop cannot spin forever.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::error_code(n < 0 ? errno : EIO, std::generic_category());
        // After a short write the loop moves past what went out and sends only the rest on the
        // next pass.
        written += n;
    }
    return {};
}

} // namespace calvenne::app
