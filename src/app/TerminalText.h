#pragma once

#include <QString>

namespace calvenne::app {

// Columns a text takes on a terminal: wide East Asian characters take two,
// combining marks none, everything else one. Our own table rather than the C
// library's wcwidth, which knows no widths outside a UTF-8 locale.
int displayWidth(const QString &text);

// The text cut to at most `columns` columns, "..." marking the cut; never
// splits a surrogate pair.
QString fitToColumns(const QString &text, int columns);

// The text with what would split a line or reach the terminal as a command
// escaped, as `ls --quoting-style=escape` shows names: "\\" for a
// backslash, \a \b \t \n \v \f \r, and every other control character
// (C0, DEL, C1, the line and paragraph separators) as its UTF-8 bytes in
// octal ("\033"); a byte decodeFileName could not decode is shown in octal
// as it was ("\351"). Unlike ls, a space stays as it is: results are split
// at tabs.
QString escapedText(const QString &text);

} // namespace calvenne::app
