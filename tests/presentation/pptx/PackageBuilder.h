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

// A layout (root "sldLayout") or master ("sldMaster") part with the same
// prefixes: its shape tree's children, then what follows the common slide
// data (a master's p:clrMap and p:txStyles, a layout's p:clrMapOvr).
// `background` is put in the common slide data as it stands (p:bg).
QByteArray sheetXml(const QByteArray &root, const QByteArray &shapeTreeChildren,
                    const QByteArray &afterCommonData = {}, const QByteArray &background = {},
                    const QByteArray &rootAttributes = {});

// A theme part: the colour scheme of the Office theme of 2013 (accent1
// 4472C4 ...) with any entries of `colours` (as "<a:accent1>...</a:accent1>")
// in place of its own, Calibri Light and Calibri, and a format scheme of
// one solid fill, two outlines (1 and 3 pt) and one background fill, all
// in the placeholder colour.
QByteArray themeXml(const QByteArray &colours = {});

// A relationships part; each entry is id, type (the last segment, as
// "slideLayout") and target.
struct TestRelationship {
    QByteArray id, type, target;
};
QByteArray relationshipsXml(const QList<TestRelationship> &relationships);

// Puts every slide of a package made by presentationPackage on the layout
// /ppt/slideLayouts/slideLayout1.xml, the layout on the master
// /ppt/slideMasters/slideMaster1.xml and the master on the theme
// /ppt/theme/theme1.xml.
PackageBuilder &withSheets(PackageBuilder &package, int slides, const QByteArray &layout,
                           const QByteArray &master, const QByteArray &theme = themeXml());

// A complete presentation: slide i (from 1) is /ppt/slides/slide<i>.xml,
// listed in that order under relationship id rId<i>.
// `presentationChildren` go into the presentation part after the slide
// size (p:defaultTextStyle, ...).
PackageBuilder presentationPackage(const QList<QByteArray> &slides,
                                   const QByteArray &presentationChildren = {});

// An OLE2 compound file holding one stream of the given name.
QByteArray compoundFileWithStream(const char *streamName);

} // namespace calvenne::test
