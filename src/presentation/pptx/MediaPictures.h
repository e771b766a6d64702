#pragma once

#include "DeckModel.h"

#include <QHash>
#include <QString>

namespace calvenne::deck {
class DeckBuilder;
}

namespace calvenne::pptx {

class ZipPackage;

// The pictures of a package's media parts, each read once and kept in the
// deck however many shapes show it. Their format is told by their bytes,
// not their names. A media part that is missing, too large for what the
// deck may still hold, or not a picture gives no picture (-1), and the
// shapes that show it show nothing.
class MediaPictures {
public:
    MediaPictures(ZipPackage &package, deck::DeckBuilder &builder)
        : m_package(package), m_builder(builder)
    {
    }

    int pictureOf(const QString &partName);

private:
    ZipPackage &m_package;
    deck::DeckBuilder &m_builder;
    QHash<QString, int> m_indexByPart;
};

} // namespace calvenne::pptx
