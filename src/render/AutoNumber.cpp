/*
 * Turns paragraph numbers into list labels: `format` writes a number in a DrawingML scheme's
 * digits (arabic, roman or letters) and adds the scheme's punctuation. `next` keeps one running
 * Sequence for each of the nine levels, restarts the sequences it must, and then formats the next
 * number.
 */
#include "AutoNumber.h"

namespace calvenne::render {

namespace {

// Works greedily from the largest value down, with each subtractive pair listed as a value of its
// own: 1994 takes m, cm, xc and iv to give "mcmxciv".
QString roman(int number)
{
    static const std::pair<int, const char *> parts[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    for (const auto &[value, letters] : parts) {
        while (number >= value) {
            text += QLatin1String(letters);
            number -= value;
        }
    }
    return text;
}

// a .. z, then aa .. zz, as lists count past the alphabet.
QString alphabetic(int number)
{
    // Each pass through the alphabet adds one more copy of the letter. For 28, repeat is 27 / 26 +
    // 1 = 2 and the letter is 27 % 26 = 1, giving "bb". For 780 it is thirty z's.
    const int repeat = (number - 1) / 26 + 1;
    return QString(repeat, QChar(u'a' + (number - 1) % 26));
}

} // namespace

QString AutoNumber::format(int number, const QString &scheme)
{
    // Large numbers are written as arabic numbers, whatever the scheme.
    QString digits = QString::number(number);
    // Zero and negative numbers also stay arabic.
    if (number >= 1 && number <= 3999) {
        if (scheme.startsWith(u"romanLc"))
            digits = roman(number);
        else if (scheme.startsWith(u"romanUc"))
            digits = roman(number).toUpper();
        else if (scheme.startsWith(u"alphaLc") && number <= 780)
            digits = alphabetic(number);
        else if (scheme.startsWith(u"alphaUc") && number <= 780)
            digits = alphabetic(number).toUpper();
    }
    if (scheme.endsWith(u"ParenBoth"))
        return QLatin1Char('(') + digits + QLatin1Char(')');
    if (scheme.endsWith(u"ParenR"))
        return digits + QLatin1Char(')');
    if (scheme.endsWith(u"Plain"))
        return digits;
    if (scheme.endsWith(u"Minus"))
        return QLatin1Char('-') + digits + QLatin1Char('-');
    return digits + QLatin1Char('.');
}

QString AutoNumber::next(int level, const QString &scheme, int start)
{
    level = std::clamp(level, 0, int(m_levels.size()) - 1);
    // A paragraph ends the sequences of the levels below it.
    for (std::size_t deeper = std::size_t(level) + 1; deeper < m_levels.size(); ++deeper)
        m_levels[deeper] = {};
    Sequence &sequence = m_levels[std::size_t(level)];
    if (scheme.isEmpty()) {
        sequence = {};
        return {};
    }
    // The start is clamped and then lowered by one because the return pre-increments: a start of 3
    // stores 2, so the first paragraph reads 3.
    if (sequence.scheme != scheme)
        sequence = {scheme, std::clamp(start, 0, 1'000'000) - 1};
    return format(++sequence.number, scheme);
}

} // namespace calvenne::render
