/*
 * Encodes jobs and messages as single-line compact JSON objects and decodes them back, rejecting
 * anything that is not an object of the expected shape.
 */
#include "WorkerProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace calvenne::frontend::WorkerProtocol {

namespace {

QByteArray line(const QJsonObject &object)
{
    // Compact JSON escapes any newline inside strings, so the only raw newline is the terminator
    // the reader splits on.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QJsonObject> object(const QByteArray &line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

const QLatin1String kKindKey("kind");

} // namespace

QByteArray encode(const Job &job)
{
    return line({{QStringLiteral("path"), job.path},
                 {QStringLiteral("root"), job.outputRoot},
                 {QStringLiteral("folder"), job.folderName},
                 {QStringLiteral("staging"), job.stagingFolder}});
}

QByteArray encode(const Message &message)
{
    // Indexed by the enum's order Status, Converted, Failed.
    static const char *const kinds[] = {"status", "ok", "failed"};
    QJsonObject object{{kKindKey, QLatin1String(kinds[int(message.kind)])},
                       {QStringLiteral("text"), message.text}};
    // value goes only with a status; slides and bytes go only with an outcome.
    if (message.kind == Message::Kind::Status) {
        object.insert(QStringLiteral("value"), message.value);
    } else {
        object.insert(QStringLiteral("slides"), message.slides);
        object.insert(QStringLiteral("bytes"), message.bytes);
    }
    if (message.target)
        object.insert(QStringLiteral("target"), *message.target);
    return line(object);
}

std::optional<Job> decodeJob(const QByteArray &text)
{
    const auto job = object(text);
    // Only path is required; a missing root, folder or staging decodes as an empty string.
    if (!job || !(*job)[QStringLiteral("path")].isString())
        return std::nullopt;
    return Job{(*job)[QStringLiteral("path")].toString(), (*job)[QStringLiteral("root")].toString(),
               (*job)[QStringLiteral("folder")].toString(),
               (*job)[QStringLiteral("staging")].toString()};
}

std::optional<Message> decodeMessage(const QByteArray &text)
{
    const auto message = object(text);
    if (!message)
        return std::nullopt;
    const QString kind = (*message)[kKindKey].toString();
    Message decoded;
    decoded.text = (*message)[QStringLiteral("text")].toString();
    // Missing numeric fields read as 0 rather than failing the line.
    decoded.value = (*message)[QStringLiteral("value")].toInt();
    // JSON numbers are doubles in QJsonValue, so target is set only when it is a number.
    if ((*message)[QStringLiteral("target")].isDouble())
        decoded.target = (*message)[QStringLiteral("target")].toInt();
    decoded.slides = (*message)[QStringLiteral("slides")].toInt();
    // toInteger keeps byte counts above the int range.
    decoded.bytes = (*message)[QStringLiteral("bytes")].toInteger();
    // An unknown kind rejects the whole line.
    if (kind == QLatin1String("status"))
        decoded.kind = Message::Kind::Status;
    else if (kind == QLatin1String("ok"))
        decoded.kind = Message::Kind::Converted;
    else if (kind == QLatin1String("failed"))
        decoded.kind = Message::Kind::Failed;
    else
        return std::nullopt;
    return decoded;
}

} // namespace calvenne::frontend::WorkerProtocol
