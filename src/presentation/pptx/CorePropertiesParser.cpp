/*
 * Reads a core properties part and picks out the Dublin Core title and creator among the root's
 * direct children. Each is read up to kMostCharacters characters and then trimmed. Any other child
 * is skipped whole, and a repeated element overwrites the earlier one.
 */
#include "CorePropertiesParser.h"

#include "PartXmlReader.h"

namespace calvenne::pptx {

namespace {

constexpr QStringView kDublinCore = u"http://purl.org/dc/elements/1.1/";
// Longer labels are cut: they only name the document.
constexpr qsizetype kMostCharacters = 1024;

} // namespace

CoreProperties parseCoreProperties(const QByteArray &xml, const QString &partName)
{
    drawingml::PartXmlReader reader(xml, partName);
    reader.readRootElement();
    CoreProperties properties;
    while (reader.readNextChild()) {
        if (reader.namespaceUri() == kDublinCore && reader.name() == u"title")
            properties.title = reader.readText(kMostCharacters).trimmed();
        else if (reader.namespaceUri() == kDublinCore && reader.name() == u"creator")
            properties.author = reader.readText(kMostCharacters).trimmed();
        else
            reader.skipElement();
    }
    return properties;
}

} // namespace calvenne::pptx
