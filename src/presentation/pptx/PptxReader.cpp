#include "PptxReader.h"

#include "AutomationError.h"
#include "OoxmlNames.h"
#include "PartName.h"
#include "PresentationParser.h"
#include "RelationshipsParser.h"
#include "SlideParser.h"
#include "ZipPackage.h"

#include <QHash>

namespace calvenne {

namespace {

// Callers count slides in a 16-bit integer, as the object model does.
constexpr qsizetype kMaxSlides = 32767;
// Far beyond any real deck; stops a slide listed thousands of times, or a
// part of nothing but empty shapes, from filling memory with copies.
constexpr size_t kMaxShapes = 1'000'000;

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
    if (slideIds.size() > kMaxSlides)
        damaged(QStringLiteral("it lists more than %1 slides").arg(kMaxSlides));
    const Relationships relationships = readRelationships(package, presentationPart);

    DeckModel deck;
    deck.slides.reserve(slideIds.size());
    // A slide listed twice is read once: a crafted list must not multiply the work.
    QHash<QString, qsizetype> slideIndexByPart;
    size_t shapeCount = 0;
    for (const QString &id : slideIds) {
        const Relationship *relationship = relationships.byId(id);
        if (!relationship || relationship->targetPart.isEmpty())
            damaged(QStringLiteral("the slide list names \"%1\", which leads to no slide").arg(id));
        const QString key = relationship->targetPart.toCaseFolded();
        const auto seen = slideIndexByPart.constFind(key);
        if (seen != slideIndexByPart.constEnd()) {
            deck.slides.push_back(deck.slides[seen.value()]);
        } else {
            slideIndexByPart.insert(key, qsizetype(deck.slides.size()));
            deck.slides.push_back(SlideParser::parse(
                package.readRequiredPart(relationship->targetPart), relationship->targetPart));
        }
        shapeCount += deck.slides.back().shapes.size();
        if (shapeCount > kMaxShapes)
            damaged(QStringLiteral("it holds more than %1 shapes").arg(kMaxShapes));
    }
    return deck;
}

} // namespace calvenne
