#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace calvenne {

// Reads the presentation part: the relationship ids of the slides, in the
// order of the slide list, which is the show order (not the order of the
// slide part names).
class PresentationParser {
public:
    static QStringList slideRelationshipIds(const QByteArray &xml, const QString &partName);
};

} // namespace calvenne
