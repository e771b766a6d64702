/*
 * Caches each part's relationships by source part name, reading its relationships part only on the
 * first request, and turns relationships into lookups. targetOfKind picks a target part by the
 * last segment of the relationship type. picturesOf maps r:embed ids through the shared
 * MediaPictures to picture numbers.
 */
#include "PackageParts.h"

#include "PartName.h"

namespace calvenne::pptx {

Relationships PackageParts::relationshipsOf(const QString &sourcePart)
{
    if (const auto known = m_relationships.constFind(sourcePart); known != m_relationships.cend())
        return *known;
    // A parse that throws leaves nothing cached, so a later call reads the part again. A missing
    // part caches an empty set.
    const QString partName = partname::relationshipsOf(sourcePart);
    const std::optional<QByteArray> xml = m_package.readPart(partName);
    const Relationships relationships =
        xml ? RelationshipsParser::parse(*xml, partName, sourcePart) : Relationships();
    m_relationships.insert(sourcePart, relationships);
    return relationships;
}

QString PackageParts::targetOfKind(const Relationships &relationships, QStringView kind)
{
    for (const Relationship &relationship : relationships.all()) {
        const QStringView type = relationship.type;
        // With kind "theme", ".../relationships/theme" matches but ".../relationships/xtheme" does
        // not, because the character before the kind must be a slash. External targets have an
        // empty part and are passed over.
        if (type.endsWith(kind) && type.size() > kind.size()
            && type[type.size() - kind.size() - 1] == u'/' && !relationship.targetPart.isEmpty())
            return relationship.targetPart;
    }
    return {};
}

std::function<int(const QString &)> PackageParts::picturesOf(Relationships relationships)
{
    // The lambda captures this, so the PackageParts must outlive it. An unknown id gives -1.
    return [this, relationships = std::move(relationships)](const QString &id) {
        const Relationship *relationship = relationships.byId(id);
        return relationship ? m_media.pictureOf(relationship->targetPart) : -1;
    };
}

} // namespace calvenne::pptx
