/*
 * Turns a value into text by a spreadsheet number format code. formatChartNumber trims the code,
 * splits it with sectionsOf, picks the section for the value's sign and reads it with readSection
 * into a Section: literal prefix and suffix, digit counts, grouping, scale and percent. written()
 * then sets out the digits, and grouped() adds the thousands commas. An empty code, "General", and
 * sections with dates, times or exponents go to general() instead.
 */
#include "ChartNumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace calvenne::pptx {

namespace {

// Beyond these a value is shown in scientific notation by "General".
constexpr double kGeneralLargest = 1e11;
constexpr double kGeneralSmallest = 1e-9;
constexpr int kGeneralDigits = 10;
// More decimals than a double holds are not asked for.
constexpr int kMostDecimals = 15;

// Writes fixed-point with as many decimals as leave ten digits in all, then cuts trailing zeros
// and a bare point. 1234.5678 has 4 integer digits, so 6 decimals, "1234.567800", then
// "1234.5678"; 0.5 counts as one integer digit and gives "0.500000000", then "0.5". Zero never
// takes the scientific branch, however small the limit.
QString general(double value)
{
    const double size = std::abs(value);
    if (size != 0 && (size >= kGeneralLargest || size < kGeneralSmallest))
        return QString::number(value, 'E', 5).replace(QLatin1String("E+0"), QLatin1String("E+"));
    // Ten significant digits at most, without trailing zeros.
    const int integerDigits = size < 1 ? 1 : int(std::floor(std::log10(size))) + 1;
    QString text = QString::number(value, 'f', std::clamp(kGeneralDigits - integerDigits, 0, 10));
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // The text "-0" becomes "0", so a zero shows no sign.
    return text == u"-0" ? QStringLiteral("0") : text;
}

// The sections of a code split at the semicolons outside quotes.
QStringList sectionsOf(QStringView code)
{
    // Starts with one empty section, so an empty code gives one empty section, which
    // formatChartNumber reads as "General". Quotes stay in the sections' text for readSection to
    // read.
    QStringList sections(1);
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        // A backslash keeps itself and the next character, so an escaped ";" or quote neither
        // splits nor toggles quoting.
        if (c == u'\\' && i + 1 < code.size()) {
            sections.back() += c;
            sections.back() += code[++i];
            continue;
        }
        if (c == u';' && !quoted)
            sections.append(QString());
        else
            sections.back() += c;
    }
    return sections;
}

// One section read: the literal text around the number and how the
// number is written.
struct Section {
    QString prefix, suffix;
    int minimumIntegerDigits = 0;
    int minimumDecimals = 0;
    int decimals = 0;
    bool grouped = false;
    bool percent = false;
    double scale = 1; // commas after the digits divide by a thousand each
    bool dateOrTime = false;
    bool scientific = false;
};

Section readSection(QStringView code)
{
    Section section;
    bool digitsSeen = false, afterPoint = false;
    QString literal;
    // Literal text goes to the prefix until a digit placeholder has been seen, and to the suffix
    // after.
    const auto flushLiteral = [&] {
        (digitsSeen ? section.suffix : section.prefix) += literal;
        literal.clear();
    };
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // Quoted text is literal up to the closing quote, or to the end of the code if there is
        // none.
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            literal += code.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\' && i + 1 < code.size()) {
            literal += code[++i];
        } else if (c == u'[') {
            // Colours and conditions are not shown; a currency names its
            // symbol first ("[$€-407]").
            const qsizetype end = code.indexOf(u']', i);
            const QStringView inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1);
            // Only the symbol from after "$" to the first "-" (or to the bracket's end) is kept;
            // any other bracket is dropped whole.
            if (inside.startsWith(u'$'))
                literal += inside.mid(1, inside.indexOf(u'-') < 0 ? -1 : inside.indexOf(u'-') - 1);
            i = end < 0 ? code.size() : end;
        } else if (c == u'_' || c == u'*') {
            // Room for a character, or a character repeated to fill a cell.
            if (c == u'_')
                literal += u' ';
            // Skips the character that follows; "_" leaves one space in its place, "*" leaves
            // nothing.
            ++i;
        } else if (c == u'0' || c == u'#' || c == u'?') {
            if (!digitsSeen)
                flushLiteral();
            digitsSeen = true;
            // Text between placeholders, as the space in "0 0", is flushed to the suffix, so it is
            // shown after the whole number.
            if (!literal.isEmpty())
                flushLiteral();
            if (afterPoint) {
                // After the point every placeholder adds a decimal, and a "0" or "?" raises the
                // minimum to this count, so "0.0#" shows 2.5 as "2.5" and 2 as "2.0".
                ++section.decimals;
                if (c != u'#')
                    section.minimumDecimals = section.decimals;
            } else if (c != u'#') {
                ++section.minimumIntegerDigits;
            }
        } else if (c == u'.' && !afterPoint && i + 1 < code.size()
                   && QStringView(u"0#?").contains(code[i + 1])) {
            if (!digitsSeen)
                flushLiteral();
            digitsSeen = true;
            afterPoint = true;
        } else if (c == u',' && digitsSeen && literal.isEmpty()) {
            const bool moreDigits =
                i + 1 < code.size() && QStringView(u"0#?").contains(code[i + 1]);
            // A comma before more placeholders turns on grouping; a comma with none after scales,
            // so "0,," divides by a million. A comma after literal text stays literal.
            if (moreDigits)
                section.grouped = true;
            else
                section.scale /= 1000;
        } else if (c == u'%') {
            // The "%" stays as literal text and makes formatChartNumber multiply by 100: 0.25 by
            // "0%" shows "25%".
            section.percent = true;
            literal += c;
        } else if ((c == u'E' || c == u'e') && digitsSeen && i + 1 < code.size()
                   && (code[i + 1] == u'+' || code[i + 1] == u'-')) {
            section.scientific = true;
            ++i;
        } else if (QStringView(u"yYmMdDhHsS").contains(c) && !digitsSeen) {
            // A date or time letter before any digit placeholder sends the value to "General";
            // letters after one are plain text.
            section.dateOrTime = true;
            literal += c;
        } else {
            literal += c;
        }
    }
    flushLiteral();
    return section;
}

QString grouped(const QString &digits)
{
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Puts a comma before each digit that has a multiple of three digits after it: "1234567"
        // gives "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += u',';
        text += digits[i];
    }
    return text;
}

QString written(double size, const Section &section)
{
    const int decimals = std::min(section.decimals, kMostDecimals);
    QString text = QString::number(size, 'f', decimals);
    QString integer = text.section(u'.', 0, 0);
    QString fraction = text.section(u'.', 1);
    while (fraction.size() > section.minimumDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (integer == u"0" && section.minimumIntegerDigits == 0)
        integer.clear();
    while (integer.size() < section.minimumIntegerDigits)
        integer.prepend(u'0');
    if (section.grouped)
        integer = grouped(integer);
    return fraction.isEmpty() ? integer : integer + u'.' + fraction;
}

} // namespace

QString formatChartNumber(double value, QStringView formatCode)
{
    const QStringList sections = sectionsOf(formatCode.trimmed());
    const QString &first = sections.front();
    if (first.isEmpty() || first.compare(u"General", Qt::CaseInsensitive) == 0)
        return general(value);
    // A second section is for negative values, which it shows without a
    // sign of its own unless it writes one; a third for zero.
    QString code = first;
    bool sign = value < 0;
    // With "$#,##0.00;[Red]-$#,##0.00", -1234.5 takes the second section, whose prefix "-$"
    // supplies the sign, and shows "-$1,234.50". An empty second section falls back to the first
    // with an automatic minus.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        code = sections[1];
        sign = false;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        code = sections[2];
    }
    const Section section = readSection(code);
    if (section.dateOrTime || section.scientific)
        return general(value);
    const double size = std::abs(value) * section.scale * (section.percent ? 100 : 1);
    const QString number = written(size, section);
    // A number that rounds to all zeros gets no minus: -0.004 by "0.00" shows "0.00".
    const bool showsZero =
        std::none_of(number.begin(), number.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return (sign && !showsZero ? QStringLiteral("-") : QString()) + section.prefix + number
           + section.suffix;
}

} // namespace calvenne::pptx
