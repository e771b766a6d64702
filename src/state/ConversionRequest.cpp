#include "ConversionRequest.h"

#include <QStringList>

namespace calvenne::state {

const TargetType *findTargetType(const QString &keyword)
{
    for (const TargetType &row : kTargetTypes) {
        if (keyword == QLatin1String(row.keyword))
            return &row;
    }
    return nullptr;
}

bool isTargetKeyword(const QString &keyword)
{
    return findTargetType(keyword) != nullptr;
}

QString targetKeywordList()
{
    QStringList keywords;
    for (const TargetType &row : kTargetTypes)
        keywords << QLatin1String(row.keyword);
    return keywords.join(QLatin1Char(' '));
}

} // namespace calvenne::state
