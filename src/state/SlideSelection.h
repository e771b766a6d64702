#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace calvenne::state {

// The slides a run converts: every slide, or those a list such as "1-3,7"
// names. Numbers count from 1 as the presentation numbers its slides; a
// number past a presentation's last slide names nothing in it.
class SlideSelection {
public:
    // Every slide.
    SlideSelection() = default;

    // Numbers and ranges FIRST-LAST, separated by commas (spaces around
    // them are allowed); nothing when the text is not such a list: empty,
    // a zero, a range running backwards, anything else.
    static std::optional<SlideSelection> parse(const QString &text);

    bool isAll() const { return m_ranges.isEmpty(); }
    // The numbers of a presentation of `count` slides this selection takes,
    // ascending, each once.
    QList<int> slidesOf(int count) const;
    // The list as given to parse; empty for every slide.
    const QString &text() const { return m_text; }

private:
    QList<std::pair<int, int>> m_ranges; // first and last, inclusive
    QString m_text;
};

} // namespace calvenne::state
