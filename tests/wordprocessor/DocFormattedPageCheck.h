#pragma once

#include <QByteArray>
#include <QStringList>

namespace calvenne::wordprocessor {

class DocTestReader;

// Structural checks of the formatted disk pages (FKPs) of a saved .doc,
// written from [MS-DOC]'s ChpxFkp and PapxFkp independently of the saver.
// A reader trusts the run table at the front of a page and the properties
// packed from its end; where the two meet, readers such as LibreOffice take
// the table's bytes for properties without a word, so the damage has to be
// found by looking at the pages themselves.
enum class FkpKind { Character, Paragraph };

// What is wrong with one 512-byte page, one line a fault: a run count out of
// range, offsets that do not ascend, properties that start inside the run
// table or end past the page. Empty when the page is sound.
QStringList formattedPageProblems(const QByteArray &page, FkpKind kind);

struct FormattedPagesReport {
    int pages = 0; // pages checked, of both kinds
    QStringList problems;
};

// Every page that the bin tables (PlcfBteChpx, PlcfBtePapx) of the FIB point
// at, each problem prefixed with the page's kind and number.
FormattedPagesReport checkFormattedPages(const DocTestReader &doc);

} // namespace calvenne::wordprocessor
