#include "BorderStyles.h"

#include <array>
#include <cstddef>

namespace calvenne {

namespace {

constexpr std::array<BorderStyleNames, BorderStyles::Count> table{{
    {0, "brdrnone", "none", "none"},
    {1, "brdrs", "single", "solid"},
    {2, "brdrdot", "dotted", "dotted"},
    {3, "brdrdashsm", "dash-small-gap", "dashed"},
    {4, "brdrdash", "dashed", "dashed"},
    {5, "brdrdashd", "dot-dash", "dashed"},
    {6, "brdrdashdd", "dot-dot-dash", "dotted"},
    {7, "brdrdb", "double", "double"},
    {8, "brdrtriple", "triple", "double"},
    {9, "brdrtnthsg", "thin-thick-small-gap", "double"},
    {10, "brdrthtnsg", "thick-thin-small-gap", "double"},
    {11, "brdrtnthtnsg", "thin-thick-thin-small-gap", "double"},
    {12, "brdrtnthmg", "thin-thick-medium-gap", "double"},
    {13, "brdrthtnmg", "thick-thin-medium-gap", "double"},
    {14, "brdrtnthtnmg", "thin-thick-thin-medium-gap", "double"},
    {15, "brdrtnthlg", "thin-thick-large-gap", "double"},
    {16, "brdrthtnlg", "thick-thin-large-gap", "double"},
    {17, "brdrtnthtnlg", "thin-thick-thin-large-gap", "double"},
    {18, "brdrwavy", "wave", "solid"},
    {19, "brdrwavydb", "double-wave", "double"},
    {20, "brdrdashdotstr", "dash-dot-stroked", "dashed"},
    {21, "brdremboss", "three-d-emboss", "ridge"},
    {22, "brdrengrave", "three-d-engrave", "groove"},
    {23, "brdroutset", "outset", "outset"},
    {24, "brdrinset", "inset", "inset"},
}};

} // namespace

const BorderStyleNames &BorderStyles::names(int style)
{
    return table.at(static_cast<size_t>(style));
}

bool BorderStyles::isValidWidth(int eighths)
{
    for (int width : {2, 4, 6, 8, 12, 18, 24, 36, 48}) {
        if (eighths == width)
            return true;
    }
    return false;
}

} // namespace calvenne
