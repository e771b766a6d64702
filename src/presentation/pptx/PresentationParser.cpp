#include "PresentationParser.h"

#include "PartXmlReader.h"

namespace calvenne {

QStringList PresentationParser::slideRelationshipIds(const QByteArray &xml,
                                                     const QString &partName)
{
    PartXmlReader reader(xml, partName);
    reader.readRootElement();
    if (!reader.isPresentationMl(u"presentation"))
        reader.fail(QStringLiteral("is not a presentation"));

    QStringList ids;
    while (reader.readNextChild()) {
        if (!reader.isPresentationMl(u"sldIdLst")) {
            reader.skipElement();
            continue;
        }
        while (reader.readNextChild()) {
            if (reader.isPresentationMl(u"sldId"))
                ids.append(reader.relationshipAttribute(u"id"));
            reader.skipElement();
        }
    }
    return ids;
}

} // namespace calvenne
