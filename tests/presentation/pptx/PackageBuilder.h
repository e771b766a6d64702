#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>

namespace calvenne::test {

// Builds a ZIP package in memory with libgsf's writer, so that each test
// shows the XML it reads right beside what it expects.
class PackageBuilder {
public:
    PackageBuilder &setPart(const QString &path, const QByteArray &data);
    PackageBuilder &removePart(const QString &path);
    QByteArray zip() const;

private:
    std::map<QString, QByteArray> m_parts;
};

// A slide part whose shape tree holds the given children. The usual
// prefixes are declared: p, a, r, mc, p14, a14, m.
QByteArray slideXml(const QByteArray &shapeTreeChildren);

// A complete presentation: slide i (from 1) is /ppt/slides/slide<i>.xml,
// listed in that order under relationship id rId<i>.
PackageBuilder presentationPackage(const QList<QByteArray> &slides);

// An OLE2 compound file holding one stream of the given name.
QByteArray compoundFileWithStream(const char *streamName);

} // namespace calvenne::test
