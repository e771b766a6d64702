#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace calvenne::render {

// What a finished document gains beyond what Qt's PDF writer can say: the
// author beside the title, and a bookmark for each page.
struct PdfOutline {
    QString title;
    QString author;
    QStringList pageTitles; // one a page, in page order
};

// `document` (as Qt's PDF writer makes it: one cross-reference table and a
// flat page tree) with an incremental update appended that gives it
// `outline`: a new information dictionary, and metadata to match where the
// document has them (PDF/A), an outline with one entry a page, and a
// catalogue that shows it; and the objects `replaced` names, each anew with
// its body. Qt's bytes are kept as they are. Throws AutomationError on a
// document it cannot follow, or whose page count differs from the titles'.
QByteArray withOutline(const QByteArray &document, const PdfOutline &outline,
                       const QMap<int, QByteArray> &replaced = {});

} // namespace calvenne::render
