/*
 * Turns a slide list such as "1-3,7" into inclusive ranges and expands them for a presentation of
 * a given size. parse checks every comma-separated piece before it returns, so it yields either a
 * selection holding all the pieces or nothing. slidesOf then clips the ranges to the slide count,
 * sorts the numbers and removes duplicates.
 */
#include "SlideSelection.h"

#include <QStringList>

#include <algorithm>

namespace calvenne::state {

namespace {

std::optional<int> slideNumber(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // toInt takes a sign; "+3" and "-0" are no slide numbers.
    if (!ok || number < 1 || !text.trimmed().front().isDigit())
        return std::nullopt;
    return number;
}

} // namespace

std::optional<SlideSelection> SlideSelection::parse(const QString &text)
{
    SlideSelection selection;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QStringList ends = piece.split(QLatin1Char('-'));
        // "5-" and "-5" fail on an empty end, and "1-2-3" fails on three ends. "7" alone has one
        // end, which serves as both first and last.
        if (ends.size() > 2 || ends.first().trimmed().isEmpty() || ends.last().trimmed().isEmpty())
            return std::nullopt;
        const auto first = slideNumber(ends.first());
        const auto last = slideNumber(ends.last());
        if (!first || !last || *last < *first)
            return std::nullopt;
        selection.m_ranges.append({*first, *last});
    }
    selection.m_text = text;
    return selection;
}

QList<int> SlideSelection::slidesOf(int count) const
{
    QList<int> slides;
    if (isAll()) {
        for (int slide = 1; slide <= count; ++slide)
            slides.append(slide);
        return slides;
    }
    for (const auto &[first, last] : m_ranges) {
        // A range past the end is clipped: "3-9" on 5 slides gives 3, 4, 5, and "8" gives nothing.
        for (int slide = first; slide <= std::min(last, count); ++slide)
            slides.append(slide);
    }
    // Overlaps such as "1-3,2-4" first give 1,2,3,2,3,4, and sorting then unique reduce this to
    // 1,2,3,4.
    std::sort(slides.begin(), slides.end());
    slides.erase(std::unique(slides.begin(), slides.end()), slides.end());
    return slides;
}

} // namespace calvenne::state
