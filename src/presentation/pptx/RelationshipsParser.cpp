/*
 * Parses a relationships part into Relationships, which keeps each entry in document order in a
 * vector beside a hash from id to vector index. Targets are resolved against the source part, and
 * external ones are left without a part name.
 */
#include "RelationshipsParser.h"

#include "OoxmlNames.h"
#include "PartName.h"
#include "PartXmlReader.h"

namespace calvenne::pptx {

void Relationships::add(Relationship relationship)
{
    // Ids are unique in a valid part; should one repeat, the first stands.
    if (m_indexById.contains(relationship.id))
        return;
    // The size before the push is the index the new entry takes. Pointers from byId stay valid
    // only until the next add, which may reallocate the vector.
    m_indexById.insert(relationship.id, qsizetype(m_all.size()));
    m_all.push_back(std::move(relationship));
}

const Relationship *Relationships::byId(const QString &id) const
{
    const auto found = m_indexById.constFind(id);
    return found == m_indexById.constEnd() ? nullptr : &m_all[found.value()];
}

Relationships RelationshipsParser::parse(const QByteArray &xml, const QString &relationshipsPart,
                                         const QString &sourcePart)
{
    drawingml::PartXmlReader reader(xml, relationshipsPart);
    reader.readRootElement();
    // The root element must be Relationships in the package relationships namespace, whatever its
    // prefix.
    if (reader.name() != u"Relationships" || !ooxml::isPackageRelationships(reader.namespaceUri()))
        reader.fail(QStringLiteral("is not a relationships part"));

    Relationships relationships;
    while (reader.readNextChild()) {
        // Children with another name or namespace are ignored.
        if (reader.name() == u"Relationship"
            && ooxml::isPackageRelationships(reader.namespaceUri())) {
            Relationship relationship;
            relationship.id = reader.attribute(u"Id");
            relationship.type = reader.attribute(u"Type");
            // A missing TargetMode counts as internal. resolveTarget may still give an empty part
            // for a target such as "#frag".
            if (reader.attribute(u"TargetMode") != u"External")
                relationship.targetPart =
                    partname::resolveTarget(sourcePart, reader.attribute(u"Target"));
            relationships.add(std::move(relationship));
        }
        // Every child is consumed here, whether it was used or not.
        reader.skipElement();
    }
    return relationships;
}

} // namespace calvenne::pptx
