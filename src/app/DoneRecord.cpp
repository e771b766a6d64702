/*
 * Decides whether an output folder already holds a deck's complete output, using a small JSON
 * record kept inside the folder. completeOutput accepts the record only if three things hold: its
 * deck identity (path, size and modification time) matches, its options string matches, and every
 * listed file is still a regular file of the listed size. write builds that record from the
 * folder's current files. It writes to a temporary file and renames it into place, so a reader
 * sees either a whole record or none.
 */
#include "DoneRecord.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calvenne::app::DoneRecord {

namespace {

// A record is small: a name and a size a file. More is not one of ours.
constexpr qint64 kLargestRecord = 16 * 1024 * 1024;

// The deck as the record names it; empty when it cannot be looked at.
std::optional<QJsonObject> deckIdentity(const QString &deck)
{
    struct stat info;
    if (::stat(QFile::encodeName(deck).constData(), &info) != 0)
        return std::nullopt;
    // The modification time is stored as a string to keep its nanoseconds exactly. For example, 12
    // seconds and 5000 ns give "12.000005000". Touching the deck within the same second still
    // changes its identity.
    return QJsonObject{
        {QStringLiteral("path"), deck},
        {QStringLiteral("size"), qint64(info.st_size)},
        {QStringLiteral("modified"),
         QString::number(qint64(info.st_mtim.tv_sec)) + QLatin1Char('.')
             + QStringLiteral("%1").arg(info.st_mtim.tv_nsec, 9, 10, QLatin1Char('0'))}};
}

// The record's text, read without following a link planted in its place.
QByteArray readRecord(const QString &outputFolder)
{
    // O_NOFOLLOW makes the open fail if the name is a symbolic link, so such a record counts as
    // absent.
    const int fd =
        ::open(QFile::encodeName(outputFolder + QLatin1Char('/') + kFileName).constData(),
               O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    // A file over the limit reads as empty, which does not parse and so never matches.
    return file.size() <= kLargestRecord ? file.readAll() : QByteArray();
}

} // namespace

std::optional<Output> completeOutput(const QString &deck, const QString &outputFolder,
                                     const QString &options)
{
    // An absent or unparsable record gives an empty object. Its "deck" is then an empty object,
    // which never equals an identity, so the result is nullopt.
    const QJsonObject record = QJsonDocument::fromJson(readRecord(outputFolder)).object();
    const auto identity = deckIdentity(deck);
    if (!identity || record[QStringLiteral("deck")].toObject() != *identity
        || record[QStringLiteral("options")].toString() != options)
        return std::nullopt;
    // A record without "slides" reads as 0 slides.
    Output output{record[QStringLiteral("slides")].toInt(), 0};
    const QJsonObject files = record[QStringLiteral("files")].toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        struct stat info;
        const QByteArray path = QFile::encodeName(outputFolder + QLatin1Char('/') + it.key());
        // lstat sees a link that replaced an output file as a link, not a regular file. A size
        // missing from the record reads as -1, which no real file has.
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode)
            || qint64(info.st_size) != it.value().toInteger(-1))
            return std::nullopt;
        output.bytes += info.st_size;
    }
    return output;
}

std::optional<QString> write(const QString &deck, const QString &outputFolder,
                             const QString &options, int slides)
{
    const auto failure = [&](const QString &reason) {
        return QStringLiteral("cannot record the output in %1 as complete: %2")
            .arg(outputFolder, reason);
    };
    const auto identity = deckIdentity(deck);
    // errno still holds the failure of the stat inside deckIdentity.
    if (!identity)
        return failure(QString::fromLocal8Bit(std::strerror(errno)));
    QJsonObject files;
    // Links are not listed, because completeOutput rejects them. The record itself is left out,
    // because it cannot list its own final size.
    for (const QFileInfo &file :
         QDir(outputFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (file.fileName() != kFileName)
            files.insert(file.fileName(), file.size());
    }
    const QJsonObject record{{QStringLiteral("deck"), *identity},
                             {QStringLiteral("options"), options},
                             {QStringLiteral("slides"), slides},
                             {QStringLiteral("files"), files}};
    // Written beside its place and renamed into it: a record is whole or
    // not there, and a link planted at its name is replaced, not followed.
    QTemporaryFile file(outputFolder + QStringLiteral("/.calvenne-done-XXXXXX"));
    if (!file.open())
        return failure(file.errorString());
    const QByteArray text = QJsonDocument(record).toJson(QJsonDocument::Compact);
    if (file.write(text) != text.size() || !file.flush())
        return failure(file.errorString());
    const QByteArray target = QFile::encodeName(outputFolder + QLatin1Char('/') + kFileName);
    // If the rename fails, the QTemporaryFile destructor removes the temporary file.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), target.constData()) != 0)
        return failure(QString::fromLocal8Bit(std::strerror(errno)));
    // After the rename, the temporary name no longer holds the record, so auto-removal is turned
    // off to keep the destructor away from it.
    file.setAutoRemove(false);
    return std::nullopt;
}

} // namespace calvenne::app::DoneRecord
