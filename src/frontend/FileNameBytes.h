#pragma once

#include <QByteArray>
#include <QString>

namespace calvenne::frontend {

// Qt decodes a file name's bytes as UTF-8 and turns every byte that is not
// part of valid UTF-8 into U+FFFD, so two different names can come out the
// same and neither can be shown as it is. decodeFileName keeps such a byte
// as the lone surrogate U+DC80..U+DCFF (the byte plus 0xDC00, as Python's
// "surrogateescape" does); valid UTF-8 never decodes to a lone surrogate, so
// nothing else is changed and escapedText (TerminalText.h) can give the
// bytes back. A name that holds such a byte names no file Qt can open.
QString decodeFileName(const QByteArray &bytes);

// Whether `text` holds a byte decodeFileName could not decode.
bool holdsUndecodableBytes(const QString &text);

} // namespace calvenne::frontend
