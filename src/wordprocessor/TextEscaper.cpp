/*
 * Escapes text for the savers' target formats (markup, CSS strings and RTF) and writes BBGGRR
 * colours as hex. Each function reads its input one UTF-16 code unit at a time and appends to an
 * output it builds.
 */
#include "TextEscaper.h"

namespace calvenne::wordprocessor {

QString TextEscaper::markup(QStringView text)
{
    QString out;
    // Leaves an eighth extra for entities; for example, 80 units reserves 90. More escapes than
    // that just grow the string.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

QString TextEscaper::cssString(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        // A '<' in a string inside <style> cannot end the element early.
        if (c == u'<')
            out += u"\\3C ";
        else
            out += c;
    }
    return out;
}

void TextEscaper::appendRtf(QByteArray &out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else {
            out += "\\u";
            out += QByteArray::number(static_cast<int>(static_cast<std::int16_t>(u)));
            out += '?';
        }
    }
}

QString TextEscaper::rgbHex(automation::WordColor color)
{
    return QStringLiteral("%1%2%3")
        .arg(red(color), 2, 16, QLatin1Char('0'))
        .arg(green(color), 2, 16, QLatin1Char('0'))
        .arg(blue(color), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace calvenne::wordprocessor
