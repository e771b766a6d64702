#pragma once

#include <QString>

namespace calvenne {

// Columns a text takes on a terminal: wide East Asian characters take two,
// combining marks none, everything else one. Our own table rather than the C
// library's wcwidth, which knows no widths outside a UTF-8 locale.
int displayWidth(const QString &text);

// The text cut to at most `columns` columns, "..." marking the cut; never
// splits a surrogate pair.
QString fitToColumns(const QString &text, int columns);

} // namespace calvenne
