/*
 * Builds OOXML test packages in memory and serialises them through libgsf. PackageBuilder keeps
 * parts in a map keyed by path, so setting a path twice keeps the later data, and zip writes them
 * as ZIP entries in the map's path order, making each folder entry once. The free functions write
 * slide, layout, master, theme, relationships and presentation XML; presentationPackage and
 * withSheets fill a builder with a deck's linked parts, after which callers add or replace parts
 * and call zip. Failing to start an archive or add an entry throws std::runtime_error.
 */
#include "PackageBuilder.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

#include <QStringList>

#include <stdexcept>

namespace calvenne::test {

namespace {

// Copies the bytes out of the memory output before dropping the reference to it, since the buffer
// belongs to the sink. The writer on top must already be closed, and `sink` must be a
// GsfOutputMemory.
QByteArray closeAndTake(GsfOutput *sink)
{
    const QByteArray bytes(
        reinterpret_cast<const char *>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink))),
        qsizetype(gsf_output_size(sink)));
    g_object_unref(sink);
    return bytes;
}

// FALSE asks for a file entry rather than a folder; the entry is closed and released before
// returning, so it is complete before any later entry is opened.
void writeChild(GsfOutfile *folder, const char *name, const QByteArray &data)
{
    GsfOutput *child = gsf_outfile_new_child(folder, name, FALSE);
    if (!child)
        throw std::runtime_error("cannot add a package entry");
    gsf_output_write(child, size_t(data.size()),
                     reinterpret_cast<const guint8 *>(data.constData()));
    gsf_output_close(child);
    g_object_unref(child);
}

} // namespace

// Writing a path already present replaces its data; the reference return lets calls be chained, as
// withSheets does.
PackageBuilder &PackageBuilder::setPart(const QString &path, const QByteArray &data)
{
    m_parts[path] = data;
    return *this;
}

PackageBuilder &PackageBuilder::removePart(const QString &path)
{
    m_parts.erase(path);
    return *this;
}

// m_parts is left unchanged, so one builder can be zipped again after more setPart calls.
QByteArray PackageBuilder::zip() const
{
    GsfOutput *sink = gsf_output_memory_new();
    GError *error = nullptr;
    GsfOutfile *root = gsf_outfile_zip_new(sink, &error);
    if (!root)
        throw std::runtime_error("cannot start a ZIP archive");
    // Folders are made as folder entries, as office programs write them.
    std::map<QString, GsfOutfile *> folders{{QString(), root}};
    // Parts come out in QString order, by UTF-16 code unit: "[Content_Types].xml" ('[' is 0x5B)
    // sorts before "_rels/.rels" ('_' is 0x5F), and both sort before the "ppt/" parts, so the
    // content types entry is the archive's first.
    for (const auto &[path, data] : m_parts) {
        // Empty pieces are dropped, so "ppt/slides/slide1.xml" and "/ppt//slides/slide1.xml" both
        // give the folders ppt and slides and the leaf slide1.xml.
        QStringList components = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const QString leaf = components.takeLast();
        // Folders are keyed by their path with a leading slash, as "/ppt/slides"; the root's key
        // is the empty string.
        QString folderPath;
        GsfOutfile *folder = root;
        for (const QString &component : components) {
            folderPath += QLatin1Char('/') + component;
            auto found = folders.find(folderPath);
            if (found == folders.end()) {
                // TRUE makes a folder entry. It stays open in `folders`, so later parts in the
                // same folder are written into it.
                GsfOutput *made =
                    gsf_outfile_new_child(folder, component.toUtf8().constData(), TRUE);
                found = folders.emplace(folderPath, GSF_OUTFILE(made)).first;
            }
            folder = found->second;
        }
        writeChild(folder, leaf.toUtf8().constData(), data);
    }
    // Close the deepest folders first: a folder's entries end before its parent's.
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        // The keys "", "/ppt", "/ppt/slides" and "/ppt/slides/_rels" are closed from last to
        // first, because a path sorts before every path that extends it. The root, under "",
        // closes last and finishes the archive.
        gsf_output_close(GSF_OUTPUT(it->second));
        g_object_unref(it->second);
    }
    return closeAndTake(sink);
}

namespace {

// A constant, so that fixtures made before main() find it made too.
constexpr char kPrefixes[] = R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"
 xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"
 xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"
 xmlns:p14="http://schemas.microsoft.com/office/powerpoint/2010/main"
 xmlns:a14="http://schemas.microsoft.com/office/drawing/2010/main"
 xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math")";

} // namespace

// The root name is used for both the start and end tags. `rootAttributes` follow the prefixes
// inside the start tag, so they need a leading space. `background` sits in p:cSld before p:spTree,
// whose group properties with id 1 come before the given children.
QByteArray sheetXml(const QByteArray &root, const QByteArray &shapeTreeChildren,
                    const QByteArray &afterCommonData, const QByteArray &background,
                    const QByteArray &rootAttributes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<p:" + root
           + QByteArray(kPrefixes) + rootAttributes + "><p:cSld>" + background
           + "<p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
             "<p:grpSpPr/>"
           + shapeTreeChildren + "</p:spTree></p:cSld>" + afterCommonData + "</p:" + root + ">";
}

// Each entry of `colours` is found by its literal start tag, so "<a:dk1>" does not match
// "<a:dk2>", and a start tag with attributes is not found. Entries may come in any order; the
// output follows the order of `names`.
QByteArray themeXml(const QByteArray &colours)
{
    const char *const names[] = {"dk1",     "lt1",     "dk2",     "lt2",     "accent1", "accent2",
                                 "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
    const char *const values[] = {"000000", "FFFFFF", "44546A", "E7E6E6", "4472C4", "ED7D31",
                                  "A5A5A5", "FFC000", "5B9BD5", "70AD47", "0563C1", "954F72"};
    QByteArray scheme;
    for (int i = 0; i < 12; ++i) {
        const QByteArray open = QByteArray("<a:") + names[i] + ">";
        const qsizetype given = colours.indexOf(open);
        if (given >= 0) {
            const QByteArray close = QByteArray("</a:") + names[i] + ">";
            // Copies from the start tag through its end tag. For "<a:dk1>X</a:dk1>", the start is
            // at 0 and the end tag is at 8, 8 bytes long, giving 16 bytes: the whole entry.
            scheme += colours.mid(given, colours.indexOf(close, given) + close.size() - given);
        } else {
            // A colour not given takes the default at the same index in `values`.
            scheme += open + "<a:srgbClr val=\"" + values[i] + "\"/></a:" + names[i] + ">";
        }
    }
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Test"><a:themeElements>
<a:clrScheme name="Test">)"
           + scheme + R"(</a:clrScheme>
<a:fontScheme name="Test"><a:majorFont><a:latin typeface="Calibri Light"/><a:ea typeface=""/></a:majorFont>
<a:minorFont><a:latin typeface="Calibri"/><a:ea typeface=""/></a:minorFont></a:fontScheme>
<a:fmtScheme name="Test"><a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:fillStyleLst>
<a:lnStyleLst><a:ln w="12700"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>
<a:ln w="38100"><a:solidFill><a:schemeClr val="phClr"><a:shade val="50000"/></a:schemeClr></a:solidFill></a:ln></a:lnStyleLst>
<a:bgFillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:bgFillStyleLst></a:fmtScheme>
</a:themeElements></a:theme>)";
}

// Each type is appended to the officeDocument relationships namespace, so "slideLayout" becomes
// .../relationships/slideLayout. Ids, types and targets are inserted without escaping and must
// already be valid attribute text.
QByteArray relationshipsXml(const QList<TestRelationship> &relationships)
{
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const TestRelationship &relationship : relationships) {
        xml += "<Relationship Id=\"" + relationship.id
               + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               + relationship.type + "\" Target=\"" + relationship.target + "\"/>";
    }
    return xml + "</Relationships>";
}

// Slides keep the master's colour mapping and a background that refers to the theme with scheme
// colour bg1.
QByteArray slideXml(const QByteArray &shapeTreeChildren)
{
    return sheetXml("sld", shapeTreeChildren, "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>",
                    R"(<p:bg><p:bgRef idx="1001"><a:schemeClr val="bg1"/></p:bgRef></p:bg>)");
}

PackageBuilder &withSheets(PackageBuilder &package, int slides, const QByteArray &layout,
                           const QByteArray &master, const QByteArray &theme)
{
    // Every slide from 1 to `slides` gets the same layout relationship; zero or fewer slides write
    // none.
    for (int i = 1; i <= slides; ++i)
        package.setPart(
            QStringLiteral("ppt/slides/_rels/slide%1.xml.rels").arg(i),
            relationshipsXml({{"rIdLayout", "slideLayout", "../slideLayouts/slideLayout1.xml"}}));
    // The layout and the master relate to each other in both directions, and the master's rId2 is
    // the only link to the theme.
    return package.setPart(QStringLiteral("ppt/slideLayouts/slideLayout1.xml"), layout)
        .setPart(QStringLiteral("ppt/slideLayouts/_rels/slideLayout1.xml.rels"),
                 relationshipsXml({{"rId1", "slideMaster", "../slideMasters/slideMaster1.xml"}}))
        .setPart(QStringLiteral("ppt/slideMasters/slideMaster1.xml"), master)
        .setPart(QStringLiteral("ppt/slideMasters/_rels/slideMaster1.xml.rels"),
                 relationshipsXml({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                                   {"rId2", "theme", "../theme/theme1.xml"}}))
        .setPart(QStringLiteral("ppt/theme/theme1.xml"), theme);
}

PackageBuilder presentationPackage(const QList<QByteArray> &slides,
                                   const QByteArray &presentationChildren)
{
    QByteArray list;
    QByteArray relationships;
    PackageBuilder package;
    for (qsizetype i = 1; i <= slides.size(); ++i) {
        const QByteArray n = QByteArray::number(i);
        // Slide i gets id 255 + i and relationship id rId<i>: slide 1 is 256 and rId1, slide 2 is
        // 257 and rId2.
        list += "<p:sldId id=\"" + QByteArray::number(255 + i) + "\" r:id=\"rId" + n + "\"/>";
        relationships +=
            "<Relationship Id=\"rId" + n
            + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide\""
              " Target=\"slides/slide"
            + n + ".xml\"/>";
        package.setPart(QStringLiteral("ppt/slides/slide%1.xml").arg(i), slides[i - 1]);
    }
    package.setPart(QStringLiteral("[Content_Types].xml"),
                    R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/ppt/presentation.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"/>
</Types>)");
    package.setPart(QStringLiteral("_rels/.rels"),
                    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="ppt/presentation.xml"/>
</Relationships>)");
    package.setPart(QStringLiteral("ppt/presentation.xml"),
                    R"(<?xml version="1.0" encoding="UTF-8"?>
<p:presentation xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"
 xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main">
<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rIdMaster"/></p:sldMasterIdLst>
<p:sldIdLst>)" + list + R"(</p:sldIdLst><p:sldSz cx="9144000" cy="6858000"/>)"
                        + presentationChildren + "</p:presentation>");
    package.setPart(QStringLiteral("ppt/_rels/presentation.xml.rels"),
                    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                        + relationships + "</Relationships>");
    // Only the presentation-level parts and the slides are set; layouts, masters, themes and the
    // slides' relationships come from withSheets or setPart.
    return package;
}

// Writes 4096 bytes of 'x' as the one stream, then closes the OLE2 root before taking the bytes,
// so the sink holds the finished file.
QByteArray compoundFileWithStream(const char *streamName)
{
    GsfOutput *sink = gsf_output_memory_new();
    GsfOutfile *root = gsf_outfile_msole_new(sink);
    writeChild(root, streamName, QByteArray(4096, 'x'));
    gsf_output_close(GSF_OUTPUT(root));
    g_object_unref(root);
    return closeAndTake(sink);
}

} // namespace calvenne::test
