#pragma once

#include "MediaPictures.h"
#include "RelationshipsParser.h"
#include "ZipPackage.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace calvenne::deck {
class DeckBuilder;
}

namespace calvenne::pptx {

// The package as the readers of its parts use it: parts, their
// relationships, and the pictures they embed.
class PackageParts {
public:
    PackageParts(ZipPackage &package, deck::DeckBuilder &builder)
        : m_package(package), m_media(package, builder)
    {
    }

    ZipPackage &package() { return m_package; }
    // The relationships of a part; none when it has no relationships part.
    // Each part's are read once: slides share layouts, masters and charts.
    Relationships relationshipsOf(const QString &sourcePart);
    // The part that the first relationship of the kind (the last segment
    // of its type: "slideLayout", "theme") leads to; empty when none does.
    static QString targetOfKind(const Relationships &relationships, QStringView kind);
    // How a part's r:embed ids become pictures of the deck.
    std::function<int(const QString &)> picturesOf(Relationships relationships);

private:
    ZipPackage &m_package;
    MediaPictures m_media;
    QHash<QString, Relationships> m_relationships; // by source part
};

} // namespace calvenne::pptx
