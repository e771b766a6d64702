/*
 * Looks up output target types by keyword in kTargetTypes, then kCommandLineTargetTypes, and lists
 * all their keywords.
 */
#include "ConversionRequest.h"

#include <QStringList>

namespace calvenne::state {

namespace {

template <typename Visit>
void forEachTargetType(Visit visit)
{
    for (const TargetType &row : kTargetTypes)
        visit(row);
    for (const TargetType &row : kCommandLineTargetTypes)
        visit(row);
}

} // namespace

// The first matching row wins, so a keyword in both tables resolves to its kTargetTypes row.
const TargetType *findTargetType(const QString &keyword)
{
    const TargetType *found = nullptr;
    forEachTargetType([&](const TargetType &row) {
        if (!found && keyword == QLatin1String(row.keyword))
            found = &row;
    });
    return found;
}

bool isTargetKeyword(const QString &keyword)
{
    return findTargetType(keyword) != nullptr;
}

bool targetDrawsSlides(const QString &keyword)
{
    const TargetType *row = findTargetType(keyword);
    // Only the Pictures and Pdf writers draw slides; unknown keywords do not.
    return row && (row->writer == TargetWriter::Pictures || row->writer == TargetWriter::Pdf);
}

QString targetKeywordList()
{
    QStringList keywords;
    forEachTargetType([&](const TargetType &row) { keywords << QLatin1String(row.keyword); });
    // Keywords are joined by spaces in table order.
    return keywords.join(QLatin1Char(' '));
}

} // namespace calvenne::state
