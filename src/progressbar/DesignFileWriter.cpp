/*
 * Writes a DesignPropertyStore as an indented JSON object, with one member per stored key, in the
 * form DesignFileParser reads back.
 */
#include "DesignFileWriter.h"

#include "CaptionFont.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace calvenne::progressbar {

namespace {

QJsonValue jsonOf(const QVariant &value)
{
    // A CaptionFont becomes a nested object under the same names fontFrom reads, so it loads back
    // as a font. Every other value goes through QJsonValue::fromVariant.
    if (value.metaType() == QMetaType::fromType<CaptionFont>()) {
        const auto font = value.value<CaptionFont>();
        return QJsonObject{{QLatin1String("name"), font.face},
                           {QLatin1String("size"), font.pointSize},
                           {QLatin1String("weight"), font.weight},
                           {QLatin1String("italic"), font.italic},
                           {QLatin1String("underline"), font.underline},
                           {QLatin1String("strikethrough"), font.strikethrough},
                           {QLatin1String("charset"), font.charset}};
    }
    return QJsonValue::fromVariant(value);
}

} // namespace

QByteArray DesignFileWriter::toJson(const DesignPropertyStore &store)
{
    QJsonObject object;
    for (const QString &key : store.keys())
        object.insert(key, jsonOf(store.value(key)));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace calvenne::progressbar
