#pragma once

#include "WordProcessor.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace calvenne::wordprocessor {

// The escaping that the savers share. Text reaching here comes from the
// document tree, so it holds no control characters: each function only has
// to protect its own format's syntax.
class TextEscaper {
public:
    // For HTML and XML text and attribute values.
    static QString markup(QStringView text);
    // For a double-quoted CSS string.
    static QString cssString(QStringView text);
    // RTF text: ASCII as it stands with \ { } escaped, everything else as
    // \uN? (N the signed 16-bit code unit, '?' the one-byte fallback that
    // \uc1 announces).
    static void appendRtf(QByteArray &out, QStringView text);

    // A 0x00BBGGRR colour as "RRGGBB".
    static QString rgbHex(automation::WordColor color);
    static int red(automation::WordColor color) { return static_cast<int>(color & 0xFF); }
    static int green(automation::WordColor color) { return static_cast<int>((color >> 8) & 0xFF); }
    static int blue(automation::WordColor color) { return static_cast<int>((color >> 16) & 0xFF); }
};

} // namespace calvenne::wordprocessor
