#include "WhitespaceRunPattern.h"

namespace calvenne::automation {

namespace {

bool isPatternSpace(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r': return true;
    default: return false;
    }
}

} // namespace

QString WhitespaceRunPattern::Replace(const QString &text, const QString &replacement)
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    QString result;
    result.reserve(text.size() + 16);
    const qsizetype size = text.size();
    qsizetype p = 0;
    while (p < size) {
        if (!isPatternSpace(text[p])) {
            result += text[p++];
            continue;
        }
        // A greedy \s* that gives back until a line feed follows ends the
        // match at the last line feed of the run; what follows it stays.
        qsizetype end = p;
        qsizetype lastLineFeed = -1;
        while (end < size && isPatternSpace(text[end])) {
            if (text[end] == QLatin1Char('\n'))
                lastLineFeed = end;
            ++end;
        }
        if (lastLineFeed < 0) {
            result += QStringView(text).mid(p, end - p);
        } else {
            result += replacement;
            result += QStringView(text).mid(lastLineFeed + 1, end - lastLineFeed - 1);
        }
        p = end;
    }
    return result;
}

} // namespace calvenne::automation
