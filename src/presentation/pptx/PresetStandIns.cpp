/*
 * Looks up a DrawingML preset name in a fixed table and returns the number paired with it. Names
 * not in the table give 1, the same value as "rect", and the bracket, brace, arc and lineInv
 * entries give 0.
 */
#include "PresetStandIns.h"

namespace calvenne {

int standInShapeType(QStringView preset)
{
    struct StandIn {
        QStringView preset;
        int shapeType;
    };
    // The table is built once, on the first call, as a function-local static.
    static const StandIn table[] = {
        {u"rect", 1}, {u"roundRect", 2}, {u"ellipse", 3}, {u"diamond", 4}, {u"triangle", 5},
        {u"rtTriangle", 6}, {u"parallelogram", 7}, {u"hexagon", 9}, {u"octagon", 10},
        {u"plus", 11}, {u"star5", 12}, {u"rightArrow", 13}, {u"homePlate", 15}, {u"line", 20},
        {u"straightConnector1", 32}, {u"bentConnector2", 33}, {u"bentConnector3", 34},
        {u"bentConnector4", 35}, {u"bentConnector5", 36}, {u"curvedConnector2", 37},
        {u"curvedConnector3", 38}, {u"curvedConnector4", 39}, {u"curvedConnector5", 40},
        {u"chevron", 55}, {u"pentagon", 56}, {u"leftArrow", 66}, {u"downArrow", 67},
        {u"upArrow", 68}, {u"leftRightArrow", 69}, {u"upDownArrow", 70},
        {u"flowChartProcess", 109}, {u"flowChartDecision", 110},
        {u"flowChartInputOutput", 111}, {u"flowChartPredefinedProcess", 112},
        {u"flowChartTerminator", 116}, {u"flowChartConnector", 120},
        {u"flowChartAlternateProcess", 176}, {u"arc", 0}, {u"bracketPair", 0},
        {u"bracePair", 0}, {u"leftBracket", 0}, {u"rightBracket", 0}, {u"leftBrace", 0},
        {u"rightBrace", 0}, {u"lineInv", 0},
    };
    // The lookup is a linear, exact and case-sensitive comparison, and the first entry with the
    // name wins.
    for (const StandIn &standIn : table) {
        if (standIn.preset == preset)
            return standIn.shapeType;
    }
    // For example, "cloud" gives 1 and "arc" gives 0.
    return 1;
}

} // namespace calvenne
