#pragma once

#include "Colour.h"

#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace calvenne::progressbar {

// Where the caption goes and which copies of it are drawn. Kept free of any
// painting so the roundings of the placement can be checked on their own.
namespace CaptionLayout {

// The caption for a text style: 1 the bare value, 2 the percentage and "%",
// 3 the free text; any other style has none. A missing percentage (the bar
// has no range yet) leaves "%" alone.
std::optional<QString> captionText(int textStyle, int value, std::optional<double> percent,
                                   const QString &text);

// The percentage as the general number conversion writes it: 15 significant
// digits, no trailing zeros, the user's decimal separator.
QString percentText(double percent);

// Top-left corner of the caption on a 3x3 grid (1 top-left, 5 centre,
// 9 bottom-right, columns first); any other alignment gives the origin.
QPoint captionOrigin(int alignment, double width, double height, double textWidth,
                     double textHeight);

struct CaptionCopy {
    QPoint at;
    Colour colour = 0;
    friend bool operator==(const CaptionCopy &, const CaptionCopy &) = default;
};

// The copies drawn for an effect, in drawing order; the caption colour comes
// last. 1 plain, 2 raised, 3 sunken, 4 outlined, 5 drop shadow; any other
// effect draws nothing.
std::vector<CaptionCopy> captionCopies(int effect, QPoint at, Colour fore, Colour effectColour);

} // namespace CaptionLayout

} // namespace calvenne::progressbar
