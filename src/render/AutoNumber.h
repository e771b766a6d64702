#pragma once

#include <QString>

#include <array>

namespace calvenne::render {

// The numbers of numbered paragraphs in one text frame: a sequence runs on
// through the paragraphs of its level numbered alike, and starts again
// after a paragraph of its level that is not, or one of a level above it.
class AutoNumber {
public:
    // The number of the next paragraph, as its scheme writes it ("3.",
    // "iv)", "(C)"); empty for a paragraph that is not numbered.
    QString next(int level, const QString &scheme, int start);

    // A number written the way a DrawingML scheme names ("arabicPeriod",
    // "alphaLcParenR", "romanUcParenBoth", ...); unknown schemes write
    // arabic numbers with a period.
    static QString format(int number, const QString &scheme);

private:
    struct Sequence {
        QString scheme;
        int number = 0;
    };
    std::array<Sequence, 9> m_levels{};
};

} // namespace calvenne::render
