/*
 * Classifies namespace and relationship-type URIs. Most kinds have a transitional and a strict
 * URI, and isEither accepts both. The package relationships, markup compatibility, diagram drawing
 * and 2010 drawing namespaces are each matched against a single URI.
 */
#include "OoxmlNames.h"

namespace calvenne::ooxml {

namespace {

bool isEither(QStringView uri, QStringView transitional, QStringView strict)
{
    // The comparison is exact and case-sensitive.
    return uri == transitional || uri == strict;
}

} // namespace

bool isPresentationMl(QStringView uri)
{
    return isEither(uri, u"http://schemas.openxmlformats.org/presentationml/2006/main",
                    u"http://purl.oclc.org/ooxml/presentationml/main");
}

bool isDrawingMl(QStringView uri)
{
    return isEither(uri, u"http://schemas.openxmlformats.org/drawingml/2006/main",
                    u"http://purl.oclc.org/ooxml/drawingml/main");
}

bool isRelationshipsAttribute(QStringView uri)
{
    return isEither(uri, u"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                    u"http://purl.oclc.org/ooxml/officeDocument/relationships");
}

bool isPackageRelationships(QStringView uri)
{
    return uri == u"http://schemas.openxmlformats.org/package/2006/relationships";
}

bool isMarkupCompatibility(QStringView uri)
{
    return uri == u"http://schemas.openxmlformats.org/markup-compatibility/2006";
}

bool isMath(QStringView uri)
{
    return isEither(uri, u"http://schemas.openxmlformats.org/officeDocument/2006/math",
                    u"http://purl.oclc.org/ooxml/officeDocument/math");
}

bool isDiagramDrawing(QStringView uri)
{
    return uri == u"http://schemas.microsoft.com/office/drawing/2008/diagram";
}

bool isOfficeDrawing2010(QStringView uri)
{
    return uri == u"http://schemas.microsoft.com/office/drawing/2010/main";
}

GraphicKind graphicKindOf(QStringView uri)
{
    // The kinds are tested in order, and the first match wins.
    if (isEither(uri, u"http://schemas.openxmlformats.org/drawingml/2006/table",
                 u"http://purl.oclc.org/ooxml/drawingml/table"))
        return GraphicKind::Table;
    if (isEither(uri, u"http://schemas.openxmlformats.org/drawingml/2006/chart",
                 u"http://purl.oclc.org/ooxml/drawingml/chart")
        || uri.startsWith(u"http://schemas.microsoft.com/office/drawing/2014/chartex"))
        return GraphicKind::Chart;
    if (isEither(uri, u"http://schemas.openxmlformats.org/drawingml/2006/diagram",
                 u"http://purl.oclc.org/ooxml/drawingml/diagram"))
        return GraphicKind::Diagram;
    if (isEither(uri, u"http://schemas.openxmlformats.org/presentationml/2006/ole",
                 u"http://purl.oclc.org/ooxml/presentationml/ole"))
        return GraphicKind::OleObject;
    // A URI no test matches gives Other, never an error.
    return GraphicKind::Other;
}

bool isOfficeDocumentRelationship(QStringView type)
{
    return isEither(type,
                    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
                    u"http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument");
}

bool isUnderstoodExtension(QStringView uri)
{
    // This is a prefix match: any URI under one of these four roots counts as understood, whatever
    // follows the root.
    return uri.startsWith(u"http://schemas.microsoft.com/office/")
        || uri.startsWith(u"urn:schemas-microsoft-com:")
        || uri.startsWith(u"http://schemas.openxmlformats.org/")
        || uri.startsWith(u"http://purl.oclc.org/ooxml/");
}

} // namespace calvenne::ooxml
