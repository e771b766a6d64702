/*
 * Measures and escapes text for a terminal. Each function walks the QString one code point at a
 * time through codePointAt, which joins a surrogate pair and leaves a lone surrogate as a unit of
 * its own. displayWidth sums columnsOf over the code points. fitToColumns uses the same count to
 * cut before the code point that would pass the room left beside "...". escapedText chooses, for
 * each code point, a letter escape, octal bytes or the text unchanged.
 */
#include "TerminalText.h"

namespace calvenne::app {

namespace {

// Code points that terminals draw two columns wide (the East Asian Wide and
// Fullwidth ranges).
bool isWide(char32_t c)
{
    // Bounds are inclusive; the last range spans planes 2 and 3 whole.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E)
           || (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF)
           || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
           || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF)
           || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
           || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F)
           || (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

int columnsOf(char32_t c)
{
    // Zero-width categories are tested first, so a mark inside a wide range still counts 0.
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format: return 0;
    default: return isWide(c) ? 2 : 1;
    }
}

// The code point at `index` and how many UTF-16 units it takes.
std::pair<char32_t, int> codePointAt(const QString &text, qsizetype index)
{
    const QChar unit = text[index];
    // A high surrogate at the end, or one before anything but a low surrogate, is returned alone
    // as its own value with a length of 1.
    if (unit.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(unit, text[index + 1]), 2};
    return {unit.unicode(), 1};
}

// Escapes of their own, as C and ls write them.
QString letterEscape(char32_t c)
{
    switch (c) {
    case '\\': return QStringLiteral("\\\\");
    case '\a': return QStringLiteral("\\a");
    case '\b': return QStringLiteral("\\b");
    case '\t': return QStringLiteral("\\t");
    case '\n': return QStringLiteral("\\n");
    case '\v': return QStringLiteral("\\v");
    case '\f': return QStringLiteral("\\f");
    case '\r': return QStringLiteral("\\r");
    default: return QString();
    }
}

bool isShownInOctal(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Surrogate: return true;
    default: return false;
    }
}

QString octal(uint byte)
{
    // Always three octal digits: byte 27 gives "\033".
    return QStringLiteral("\\%1").arg(byte, 3, 8, QLatin1Char('0'));
}

// The UTF-8 bytes of a code point below U+10000 in octal; a lone surrogate
// is written as UTF-8 would write it if it allowed one.
QString octalUtf8(char32_t c)
{
    if (c < 0x80)
        return octal(c);
    // Two-byte form: U+0085 gives 0xC2 0x85, written "\302\205".
    if (c < 0x800)
        return octal(0xC0 | (c >> 6)) + octal(0x80 | (c & 0x3F));
    // Three-byte form: U+2028 gives 0xE2 0x80 0xA8, written "\342\200\250".
    return octal(0xE0 | (c >> 12)) + octal(0x80 | ((c >> 6) & 0x3F)) + octal(0x80 | (c & 0x3F));
}

} // namespace

int displayWidth(const QString &text)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size();) {
        const auto [codePoint, units] = codePointAt(text, i);
        width += columnsOf(codePoint);
        i += units;
    }
    return width;
}

QString fitToColumns(const QString &text, int columns)
{
    // Text that fits is returned whole, without an ellipsis.
    if (displayWidth(text) <= columns)
        return text;
    const QString ellipsis = QStringLiteral("...");
    // Columns left once "..." is reserved: 10 columns leave 7; fewer than 3 columns give an empty
    // string.
    const int room = columns - int(ellipsis.size());
    if (room < 0)
        return QString();
    int width = 0;
    for (qsizetype i = 0; i < text.size();) {
        const auto [codePoint, units] = codePointAt(text, i);
        width += columnsOf(codePoint);
        // Stops before the first code point that would overflow, so a wide character at the edge
        // is dropped whole. With room 7 and 6 columns used, a wide character makes 8, and the cut
        // falls before it.
        if (width > room)
            return text.left(i) + ellipsis;
        i += units;
    }
    return text;
}

QString escapedText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const auto [codePoint, units] = codePointAt(text, i);
        // Letter escapes are tried first, so a tab becomes "\t" rather than "\011", and a
        // backslash is doubled.
        if (const QString letter = letterEscape(codePoint); !letter.isEmpty())
            escaped += letter;
        else if (units == 1 && codePoint >= 0xDC80 && codePoint <= 0xDCFF)
            escaped += octal(codePoint - 0xDC00); // a byte decodeFileName kept (FileNameBytes.h)
        else if (isShownInOctal(codePoint))
            escaped += octalUtf8(codePoint);
        else
            escaped += text.mid(i, units);
        i += units;
    }
    return escaped;
}

} // namespace calvenne::app
