#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

namespace calvenne::pptx {

struct Relationship {
    QString id;
    QString type;
    QString targetPart; // resolved part name; empty for external targets
};

// The relationships of one source part, in document order.
class Relationships {
public:
    void add(Relationship relationship);
    const Relationship *byId(const QString &id) const;
    const std::vector<Relationship> &all() const { return m_all; }

private:
    std::vector<Relationship> m_all;
    QHash<QString, qsizetype> m_indexById;
};

// Reads a relationships part ("_rels/*.rels") of the given source part.
class RelationshipsParser {
public:
    static Relationships parse(const QByteArray &xml, const QString &relationshipsPart,
                               const QString &sourcePart);
};

} // namespace calvenne::pptx
