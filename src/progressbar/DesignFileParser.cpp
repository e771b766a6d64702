/*
 * Reads a saved design from JSON into a DesignPropertyStore. parse checks that the document is an
 * object, then inserts each key with its value converted by valueFrom; parseFile only adds reading
 * the file first. Keys pass through the store's insert, so they are kept in lower case, and of two
 * keys differing only in case the one inserted last wins.
 */
#include "DesignFileParser.h"

#include "CaptionFont.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace calvenne::progressbar {

namespace {

bool looksLikeFont(const QJsonObject &object)
{
    return object.contains(QLatin1String("name")) && object.contains(QLatin1String("size"));
}

CaptionFont fontFrom(const QJsonObject &o)
{
    CaptionFont font;
    font.face = o.value(QLatin1String("name")).toString();
    font.pointSize = o.value(QLatin1String("size")).toDouble();
    // A missing weight or charset takes the CaptionFont default, and missing flags read as false.
    font.weight = o.value(QLatin1String("weight")).toInt(400);
    font.italic = o.value(QLatin1String("italic")).toBool();
    font.underline = o.value(QLatin1String("underline")).toBool();
    font.strikethrough = o.value(QLatin1String("strikethrough")).toBool();
    font.charset = o.value(QLatin1String("charset")).toInt(CaptionFont::kDefaultCharset);
    return font;
}

// JSON has only doubles; whole numbers come back as integers so they compare
// equal to the control's integer defaults.
QVariant valueFrom(const QJsonValue &json)
{
    if (json.isDouble()) {
        const double d = json.toDouble();
        // For example, 100.0 becomes int 100, 3e9 becomes qint64 and 2.5 stays a double. Whole
        // numbers of 9e15 or more also stay doubles.
        if (std::floor(d) == d
            && std::abs(d) <= static_cast<double>(std::numeric_limits<int>::max()))
            return static_cast<int>(d);
        if (std::floor(d) == d && std::abs(d) < 9.0e15)
            return static_cast<qint64>(d);
        return d;
    }
    // Only objects with both a name and a size are read as fonts; other objects pass through as
    // variant maps.
    if (json.isObject() && looksLikeFont(json.toObject()))
        return QVariant::fromValue(fontFrom(json.toObject()));
    // Anything else is kept as it is; loading fails to convert it and leaves
    // that property alone.
    return json.toVariant();
}

} // namespace

std::optional<DesignPropertyStore> DesignFileParser::parse(const QByteArray &json, QString *error)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        // error may be null. When it is given, it gets the parser's message, or a fixed message
        // for valid JSON that is not an object.
        if (error) {
            *error = parseError.error != QJsonParseError::NoError
                         ? parseError.errorString()
                         : QStringLiteral("the design is not a JSON object");
        }
        return std::nullopt;
    }
    DesignPropertyStore store;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        store.insert(it.key(), valueFrom(it.value()));
    return store;
}

std::optional<DesignPropertyStore> DesignFileParser::parseFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened is reported with QFile's message and never reaches parse.
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return parse(file.readAll(), error);
}

} // namespace calvenne::progressbar
