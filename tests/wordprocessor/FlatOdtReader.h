#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace calvenne::wordprocessor {

// What a flat OpenDocument text (.fodt, as LibreOffice converts to) says
// about each character: its text and the formatting properties in force,
// the paragraph's text properties overridden by the span's, by attribute
// name ("fo:color", "fo:font-weight", ...).
using OdtProperties = QHash<QString, QString>;

struct OdtSpan {
    QString text;
    OdtProperties properties;
};

struct OdtParagraph {
    OdtProperties properties; // the paragraph style's paragraph and text properties
    std::vector<OdtSpan> spans;
    bool hasPageNumber = false;

    QString text() const;
};

struct FlatOdt {
    std::vector<OdtParagraph> body;
    std::vector<OdtParagraph> header;
    std::vector<OdtParagraph> footer;

    // Empty when `xml` is not a flat text document.
    static FlatOdt parse(const QByteArray &xml);
};

} // namespace calvenne::wordprocessor
