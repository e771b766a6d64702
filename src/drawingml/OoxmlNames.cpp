/*
 * Recognises the namespace URIs and relationship types of presentation packages by exact
 * comparison with fixed constants. Where the code has both forms, each transitional namespace is
 * paired with its strict counterpart and either one matches; a few later Office namespaces have
 * one form only and are compared with that string alone. The functions are pure and share no
 * state, so they can be called from any thread.
 */
#include "OoxmlNames.h"

namespace calvenne::ooxml {

namespace {

// Every element and attribute of a part is matched against these, so their
// lengths are worked out once, when compiling, not on every comparison.
struct NamespacePair {
    // Both views point at string literals, so they stay valid for the whole program.
    QStringView transitional;
    QStringView strict;
    // Exact, case-sensitive comparison: a URI with different case or a trailing slash matches
    // neither form.
    bool matches(QStringView uri) const { return uri == transitional || uri == strict; }
};

constexpr NamespacePair kPresentationMl{
    u"http://schemas.openxmlformats.org/presentationml/2006/main",
    u"http://purl.oclc.org/ooxml/presentationml/main"};
constexpr NamespacePair kDrawingMl{u"http://schemas.openxmlformats.org/drawingml/2006/main",
                                   u"http://purl.oclc.org/ooxml/drawingml/main"};
constexpr NamespacePair kRelationships{
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    u"http://purl.oclc.org/ooxml/officeDocument/relationships"};
constexpr NamespacePair kMath{u"http://schemas.openxmlformats.org/officeDocument/2006/math",
                              u"http://purl.oclc.org/ooxml/officeDocument/math"};
constexpr NamespacePair kTable{u"http://schemas.openxmlformats.org/drawingml/2006/table",
                               u"http://purl.oclc.org/ooxml/drawingml/table"};
constexpr NamespacePair kChart{u"http://schemas.openxmlformats.org/drawingml/2006/chart",
                               u"http://purl.oclc.org/ooxml/drawingml/chart"};
constexpr NamespacePair kDiagram{u"http://schemas.openxmlformats.org/drawingml/2006/diagram",
                                 u"http://purl.oclc.org/ooxml/drawingml/diagram"};
constexpr NamespacePair kOle{u"http://schemas.openxmlformats.org/presentationml/2006/ole",
                             u"http://purl.oclc.org/ooxml/presentationml/ole"};
// Compared with a relationship's Type attribute rather than with an element's namespace.
constexpr NamespacePair kOfficeDocument{
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument",
    u"http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument"};

// These have no strict pair and are compared with the one string alone.
constexpr QStringView kPackageRelationships =
    u"http://schemas.openxmlformats.org/package/2006/relationships";
constexpr QStringView kMarkupCompatibility =
    u"http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr QStringView kDiagramDrawing = u"http://schemas.microsoft.com/office/drawing/2008/diagram";
constexpr QStringView kOfficeDrawing2010 = u"http://schemas.microsoft.com/office/drawing/2010/main";
constexpr QStringView kChartEx = u"http://schemas.microsoft.com/office/drawing/2014/chartex";

} // namespace

bool isPresentationMl(QStringView uri)
{
    return kPresentationMl.matches(uri);
}

bool isDrawingMl(QStringView uri)
{
    return kDrawingMl.matches(uri);
}

bool isRelationshipsAttribute(QStringView uri)
{
    return kRelationships.matches(uri);
}

bool isPackageRelationships(QStringView uri)
{
    return uri == kPackageRelationships;
}

bool isMarkupCompatibility(QStringView uri)
{
    return uri == kMarkupCompatibility;
}

bool isMath(QStringView uri)
{
    return kMath.matches(uri);
}

bool isDiagramDrawing(QStringView uri)
{
    return uri == kDiagramDrawing;
}

bool isOfficeDrawing2010(QStringView uri)
{
    return uri == kOfficeDrawing2010;
}

// The tests run in this order and the first match wins; an unknown or empty uri gives Other.
GraphicKind graphicKindOf(QStringView uri)
{
    if (kTable.matches(uri))
        return GraphicKind::Table;
    // Besides both chart namespaces, the chartex namespace is matched as a prefix, so any uri
    // beginning with it counts as a chart.
    if (kChart.matches(uri) || uri.startsWith(kChartEx))
        return GraphicKind::Chart;
    if (kDiagram.matches(uri))
        return GraphicKind::Diagram;
    if (kOle.matches(uri))
        return GraphicKind::OleObject;
    return GraphicKind::Other;
}

bool isOfficeDocumentRelationship(QStringView type)
{
    return kOfficeDocument.matches(type);
}

bool isUnderstoodExtension(QStringView uri)
{
    // What only the Mac programs read (a picture as PDF, Mac VML) is offered
    // beside a fallback that the others draw.
    if (uri.startsWith(u"http://schemas.microsoft.com/office/mac/")
        || uri.startsWith(u"urn:schemas-microsoft-com:mac:"))
        return false;
    // The Mac namespaces are refused above because the Office prefix here would otherwise accept
    // them; an empty or unrelated uri gives false.
    return uri.startsWith(u"http://schemas.microsoft.com/office/")
           || uri.startsWith(u"urn:schemas-microsoft-com:")
           || uri.startsWith(u"http://schemas.openxmlformats.org/")
           || uri.startsWith(u"http://purl.oclc.org/ooxml/");
}

} // namespace calvenne::ooxml
