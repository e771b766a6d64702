/*
 * Turns a text style, an alignment and an effect into the caption text, its top-left corner and
 * the coloured copies to draw. BarGeometry calls these three steps in that order, measuring the
 * text between the first and the second.
 */
#include "CaptionLayout.h"

#include "ColourChannels.h"

#include <QLocale>

namespace calvenne::progressbar {

namespace CaptionLayout {

using ColourChannels::nearest;

namespace {

// The fixed grey of the raised and sunken effects; a disabled bar does not
// grey it further.
const Colour kEffectGrey = ColourChannels::rgb(128, 128, 128);

} // namespace

QString percentText(double percent)
{
    // Uses the default locale, so the decimal separator follows the user. 'g' with 15 digits drops
    // trailing zeros: 25 stays 25 and a third of the range gives 33.3333333333333.
    return QLocale().toString(percent, 'g', 15);
}

std::optional<QString> captionText(int textStyle, int value, std::optional<double> percent,
                                   const QString &text)
{
    switch (textStyle) {
    case 1: return QString::number(value);
    case 2: return (percent ? percentText(*percent) : QString()) + QLatin1Char('%');
    case 3: return text;
    default: return std::nullopt;
    }
}

QPoint captionOrigin(int alignment, double width, double height, double textWidth,
                     double textHeight)
{
    if (alignment < 1 || alignment > 9)
        return {0, 0};
    // For example, alignment 5 gives column 1 and row 1. With width 200, text width 40, height 20
    // and text height 14, that yields x = 79 and y = 2.
    const int column = (alignment - 1) / 3; // 0 left, 1 centre, 2 right
    const int row = (alignment - 1) % 3;    // 0 top, 1 middle, 2 bottom

    int x = 1;
    if (column == 1)
        x = nearest(width / 2 - textWidth / 2 - 1);
    else if (column == 2)
        x = nearest(width - textWidth - 3);

    int y = 0;
    if (row == 1)
        y = nearest(height / 2 - textHeight / 2 - 1);
    else if (row == 2)
        y = nearest(height - textHeight - 1);
    return {x, y};
}

std::vector<CaptionCopy> captionCopies(int effect, QPoint at, Colour fore, Colour effectColour)
{
    const int x = at.x();
    const int y = at.y();
    switch (effect) {
    case 1: return {{at, fore}};
    // Copies are painted in list order, so the caption colour, which comes last, sits on top of
    // the effect copies.
    case 2: return {{{x - 1, y - 1}, effectColour}, {{x + 1, y + 1}, kEffectGrey}, {at, fore}};
    case 3:
        // The grey copy sits one pixel left at the same height.
        return {{{x + 1, y + 1}, effectColour}, {{x - 1, y}, kEffectGrey}, {at, fore}};
    case 4:
        return {{{x + 1, y}, effectColour},
                {{x - 1, y}, effectColour},
                {{x, y - 1}, effectColour},
                {{x, y + 1}, effectColour},
                {at, fore}};
    case 5: return {{{x + 1, y + 1}, effectColour}, {at, fore}};
    default: return {};
    }
}

} // namespace CaptionLayout

} // namespace calvenne::progressbar
