#pragma once

#include <QStringView>

namespace calvenne::ooxml {

// The XML vocabularies a presentation package uses. Each test accepts both
// the transitional namespace and its strict (ISO/IEC 29500 Strict) twin, so
// that packages saved either way read the same.
bool isPresentationMl(QStringView namespaceUri);
bool isDrawingMl(QStringView namespaceUri);
bool isRelationshipsAttribute(QStringView namespaceUri);
bool isPackageRelationships(QStringView namespaceUri);
bool isMarkupCompatibility(QStringView namespaceUri);
bool isMath(QStringView namespaceUri);
// The drawing of a SmartArt graphic as the program last laid it out (dsp).
bool isDiagramDrawing(QStringView namespaceUri);
// Office 2010 drawing extensions (a14), where equations in text live.
bool isOfficeDrawing2010(QStringView namespaceUri);

// The kind of object a graphic frame holds, from a:graphicData's uri.
enum class GraphicKind { Table, Chart, Diagram, OleObject, Other };
GraphicKind graphicKindOf(QStringView graphicDataUri);

// The relationship that leads from the package to its main part.
bool isOfficeDocumentRelationship(QStringView type);

// Whether a markup-compatibility namespace (named by mc:Choice's Requires)
// belongs to the Office family that a current presentation program reads.
bool isUnderstoodExtension(QStringView namespaceUri);

} // namespace calvenne::ooxml
