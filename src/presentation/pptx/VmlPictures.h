#pragma once

#include "RelationshipsParser.h"

#include <QHash>
#include <QString>

namespace calvenne::pptx {

class PackageParts;

// The pictures that a sheet's legacy drawing (VML) keeps of its embedded
// objects, by shape id, for objects whose own record carries none. The
// drawing is read the first time a picture is asked for; one that is
// missing or cannot be read gives none.
class VmlPictures {
public:
    VmlPictures(PackageParts &parts, const Relationships &sheetRelationships)
        : m_parts(parts), m_sheetRelationships(sheetRelationships)
    {
    }

    int pictureOf(const QString &shapeId);

private:
    void read();

    PackageParts &m_parts;
    const Relationships &m_sheetRelationships;
    bool m_read = false;
    QHash<QString, int> m_pictureByShape;
};

} // namespace calvenne::pptx
