/*
 * Holds one row of names per border style and answers lookups and width checks from fixed lists.
 */
#include "BorderStyles.h"

#include <array>
#include <cstddef>

namespace calvenne::wordprocessor {

namespace {

// Rows are in style order, so a style's row is found by indexing with the style itself; each row's
// style field equals its position.
constexpr std::array<BorderStyleNames, BorderStyles::kCount> kBorderStyleNames{{
    {0, "brdrnone", "none", "none", 0},
    {1, "brdrs", "single", "solid", 1},
    {2, "brdrdot", "dotted", "dotted", 6},
    {3, "brdrdashsm", "dash-small-gap", "dashed", 22},
    {4, "brdrdash", "dashed", "dashed", 7},
    {5, "brdrdashd", "dot-dash", "dashed", 8},
    {6, "brdrdashdd", "dot-dot-dash", "dotted", 9},
    {7, "brdrdb", "double", "double", 3},
    {8, "brdrtriple", "triple", "double", 10},
    {9, "brdrtnthsg", "thin-thick-small-gap", "double", 11},
    {10, "brdrthtnsg", "thick-thin-small-gap", "double", 12},
    {11, "brdrtnthtnsg", "thin-thick-thin-small-gap", "double", 13},
    {12, "brdrtnthmg", "thin-thick-medium-gap", "double", 14},
    {13, "brdrthtnmg", "thick-thin-medium-gap", "double", 15},
    {14, "brdrtnthtnmg", "thin-thick-thin-medium-gap", "double", 16},
    {15, "brdrtnthlg", "thin-thick-large-gap", "double", 17},
    {16, "brdrthtnlg", "thick-thin-large-gap", "double", 18},
    {17, "brdrtnthtnlg", "thin-thick-thin-large-gap", "double", 19},
    {18, "brdrwavy", "wave", "solid", 20},
    {19, "brdrwavydb", "double-wave", "double", 21},
    {20, "brdrdashdotstr", "dash-dot-stroked", "dashed", 23},
    {21, "brdremboss", "three-d-emboss", "ridge", 24},
    {22, "brdrengrave", "three-d-engrave", "groove", 25},
    {23, "brdroutset", "outset", "outset", 26},
    {24, "brdrinset", "inset", "inset", 27},
}};

} // namespace

const BorderStyleNames &BorderStyles::names(int style)
{
    // at() throws std::out_of_range for a style outside 0 to 24 rather than reading past the
    // table.
    return kBorderStyleNames.at(static_cast<size_t>(style));
}

bool BorderStyles::isValidWidth(int eighths)
{
    // The allowed widths in eighths of a point: for example 12 is 1.5 points and is accepted,
    // while 10 is not listed and is rejected.
    for (int width : {2, 4, 6, 8, 12, 18, 24, 36, 48}) {
        if (eighths == width)
            return true;
    }
    return false;
}

} // namespace calvenne::wordprocessor
