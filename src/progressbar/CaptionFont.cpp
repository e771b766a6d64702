/*
 * Converts the caption font between its saved form and QFont in both directions. The charset
 * exists only in the saved form, so fromQFont takes it as an argument and toQFont drops it.
 */
#include "CaptionFont.h"

#include <algorithm>

namespace calvenne::progressbar {

CaptionFont CaptionFont::fromQFont(const QFont &font, int charset)
{
    CaptionFont result;
    result.face = font.family();
    result.pointSize = font.pointSizeF();
    result.weight = static_cast<int>(font.weight());
    result.italic = font.italic();
    result.underline = font.underline();
    result.strikethrough = font.strikeOut();
    result.charset = charset;
    return result;
}

QFont CaptionFont::toQFont() const
{
    QFont font(face);
    // A size of zero or less keeps QFont's default point size.
    if (pointSize > 0.0)
        font.setPointSizeF(pointSize);
    // Qt takes weights 1..1000 on the same scale as the design.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikethrough);
    return font;
}

} // namespace calvenne::progressbar
