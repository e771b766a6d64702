#pragma once

#include <QByteArrayView>
#include <QStringView>

namespace calvenne::drawingml {

// What an XML part's markup holds, found in one pass before QXmlStreamReader
// reads the part: the reader compares each attribute of a start tag with
// every one before it, so a tag of many attributes costs it the square of
// their number, and it reads a document type's attribute lists alike.
// Comments, CDATA sections, processing instructions and quoted values are
// stepped over; whether the part is well-formed is the reader's to find.
struct MarkupCensus {
    // In one start tag, namespace declarations included.
    qsizetype mostAttributes = 0;
    // A document type declaration (or any other "<!" that opens neither a
    // comment nor a CDATA section); the pass stops at it.
    bool documentType = false;
};

// The part as QXmlStreamReader reads it: bytes in an encoding that writes
// markup in ASCII (UTF-8), or text decoded beforehand.
MarkupCensus takeMarkupCensus(QByteArrayView xml);
MarkupCensus takeMarkupCensus(QStringView xml);

} // namespace calvenne::drawingml
