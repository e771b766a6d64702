#include "PptxReader.h"

#include "AutomationError.h"
#include "DeckBuilder.h"
#include "OoxmlNames.h"
#include "PartName.h"
#include "PresentationParser.h"
#include "RelationshipsParser.h"
#include "SlideParser.h"
#include "ZipPackage.h"

#include <QHash>

namespace calvenne {

namespace {

[[noreturn]] void damaged(const QString &problem)
{
    throw AutomationError(QStringLiteral("The presentation package is damaged: %1.").arg(problem));
}

Relationships readRelationships(ZipPackage &package, const QString &sourcePart)
{
    const QString partName = partname::relationshipsOf(sourcePart);
    const std::optional<QByteArray> xml = package.readPart(partName);
    if (!xml)
        return {};
    return RelationshipsParser::parse(*xml, partName, sourcePart);
}

QString mainPartOf(ZipPackage &package)
{
    const QString rootRelationships = partname::relationshipsOf(QStringLiteral("/"));
    const QByteArray xml = package.readRequiredPart(rootRelationships);
    const Relationships relationships =
        RelationshipsParser::parse(xml, rootRelationships, QStringLiteral("/"));
    for (const Relationship &relationship : relationships.all()) {
        if (ooxml::isOfficeDocumentRelationship(relationship.type)
            && !relationship.targetPart.isEmpty())
            return relationship.targetPart;
    }
    damaged(QStringLiteral("it names no main document"));
}

} // namespace

DeckModel readPptxDeck(const QByteArray &bytes)
{
    ZipPackage package(bytes);
    const QString presentationPart = mainPartOf(package);
    const QStringList slideIds = PresentationParser::slideRelationshipIds(
        package.readRequiredPart(presentationPart), presentationPart);
    if (slideIds.size() > DeckLimits::maxSlides)
        damaged(QStringLiteral("it lists more than %1 slides").arg(DeckLimits::maxSlides));
    const Relationships relationships = readRelationships(package, presentationPart);

    DeckBuilder builder;
    // A slide listed twice is read once: a crafted list must not multiply the work.
    QHash<QString, qsizetype> slideIndexByPart;
    for (const QString &id : slideIds) {
        const Relationship *relationship = relationships.byId(id);
        if (!relationship || relationship->targetPart.isEmpty())
            damaged(QStringLiteral("the slide list names \"%1\", which leads to no slide").arg(id));
        const QString key = relationship->targetPart.toCaseFolded();
        const auto seen = slideIndexByPart.constFind(key);
        if (seen != slideIndexByPart.constEnd()) {
            builder.addCopyOfSlide(seen.value());
        } else {
            slideIndexByPart.insert(key, qsizetype(builder.deck().slides.size()));
            builder.addSlide(SlideParser::parse(package.readRequiredPart(relationship->targetPart),
                                                relationship->targetPart, builder));
        }
    }
    return builder.take();
}

} // namespace calvenne
