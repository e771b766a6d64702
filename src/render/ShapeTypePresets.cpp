#include "ShapeTypePresets.h"

#include <array>
#include <cmath>

namespace calvenne::render {

namespace {

// What a preset adjust value is made of one of the binary format's:
// (binary + offset) * factor, then for some taken from the width or height
// to the shorter side, or an angle (16.16 fixed-point degrees) turned into
// the presets' 60000ths of a degree from 0 to 360.
enum class Scale { None, WidthOverShortSide, HeightOverShortSide, Angle };

struct Conversion {
    const char *name = nullptr;
    int index = 0;
    double offset = 0;
    double factor = 0;
    Scale scale = Scale::None;
};

constexpr double kPerBinary = 100000.0 / 21600.0;

// The binary value as a share of the side: a position from the left or top.
constexpr Conversion share(const char *name, int index, Scale scale = Scale::None)
{
    return {name, index, 0, kPerBinary, scale};
}

// What is left of the side past the binary value: a head's length.
constexpr Conversion rest(const char *name, int index, Scale scale = Scale::None)
{
    return {name, index, -21600, -kPerBinary, scale};
}

// A band between the binary value and its mirror: a shaft's thickness.
constexpr Conversion band(const char *name, int index)
{
    return {name, index, -10800, -2 * kPerBinary, Scale::None};
}

// A point given from the middle, as a callout's tip.
constexpr Conversion fromMiddle(const char *name, int index)
{
    return {name, index, -10800, kPerBinary, Scale::None};
}

// A star's inner points: the binary value is their distance from the edge,
// the preset's the inner radius in 50000ths of the outer one.
constexpr Conversion starInside(const char *name)
{
    return {name, 0, -10800, -50000.0 / 10800.0, Scale::None};
}

constexpr Conversion angle(const char *name, int index)
{
    return {name, index, 0, 1, Scale::Angle};
}

enum class Handling {
    Convert, // adjust values carried over as the conversions say
    QuarterOfEllipse,
};

struct Entry {
    int type;
    const char *preset;
    std::array<double, 3> defaults{};
    std::array<Conversion, 3> conversions{};
    Handling handling = Handling::Convert;
};

constexpr auto W = Scale::WidthOverShortSide;
constexpr auto H = Scale::HeightOverShortSide;

// By MSOSPT number. Trapezoids (8) stand the other way up in the binary
// format, and octagons (10) and crosses (11) cut their corners by shares of
// the width and the height, which no one preset value gives: those keep
// their own outlines (GeometryPath.cpp), as do freeforms. An entry without
// conversions has none known for its adjust values: it is drawn with the
// preset's own, whatever the shape stores, since a curved arrow or a ribbon
// in its usual proportions reads far better than no shape at all.
const Entry kEntries[] = {
    {1, "rect"},
    {2, "roundRect", {3600}, {share("adj", 0)}},
    {3, "ellipse"},
    {4, "diamond"},
    {5, "triangle", {10800}, {share("adj", 0)}},
    {6, "rtTriangle"},
    {7, "parallelogram", {5400}, {share("adj", 0, W)}},
    {9, "hexagon", {5400}, {share("adj", 0, W)}},
    {12, "star5"},
    {13, "rightArrow", {16200, 5400}, {band("adj1", 1), rest("adj2", 0, W)}},
    {15, "homePlate", {16200}, {rest("adj", 0, W)}},
    {16, "cube", {5400}, {share("adj", 0)}},
    {19,
     "arc",
     {-90 * 65536.0, 0},
     {angle("adj1", 0), angle("adj2", 1)},
     Handling::QuarterOfEllipse},
    {20, "line"},
    {21, "plaque", {3600}, {share("adj", 0)}},
    {22, "can", {5400}, {share("adj", 0, H)}},
    {23, "donut", {5400}, {share("adj", 0)}},
    {32, "straightConnector1"},
    {33, "bentConnector2"},
    {34, "bentConnector3", {10800}, {share("adj1", 0)}},
    {35, "bentConnector4", {10800, 10800}, {share("adj1", 0), share("adj2", 1)}},
    {36,
     "bentConnector5",
     {10800, 10800, 10800},
     {share("adj1", 0), share("adj2", 1), share("adj3", 2)}},
    {37, "curvedConnector2"},
    {38, "curvedConnector3", {10800}, {share("adj1", 0)}},
    {39, "curvedConnector4", {10800, 10800}, {share("adj1", 0), share("adj2", 1)}},
    {40,
     "curvedConnector5",
     {10800, 10800, 10800},
     {share("adj1", 0), share("adj2", 1), share("adj3", 2)}},
    {53, "ribbon"},
    {54, "ribbon2"},
    {55, "chevron", {16200}, {rest("adj", 0, W)}},
    {56, "pentagon"},
    {57, "noSmoking", {2700}, {share("adj", 0)}},
    {58, "star8", {2538}, {starInside("adj")}},
    {59, "star16", {2700}, {starInside("adj")}},
    {60, "star32", {2700}, {starInside("adj")}},
    {61, "wedgeRectCallout", {1350, 25920}, {fromMiddle("adj1", 0), fromMiddle("adj2", 1)}},
    {62, "wedgeRoundRectCallout", {1350, 25920}, {fromMiddle("adj1", 0), fromMiddle("adj2", 1)}},
    {63, "wedgeEllipseCallout", {1350, 25920}, {fromMiddle("adj1", 0), fromMiddle("adj2", 1)}},
    {64, "wave"},
    {65, "foldedCorner", {18900}, {rest("adj", 0)}},
    {66, "leftArrow", {5400, 5400}, {band("adj1", 1), share("adj2", 0, W)}},
    {67, "downArrow", {16200, 5400}, {band("adj1", 1), rest("adj2", 0, H)}},
    {68, "upArrow", {5400, 5400}, {band("adj1", 1), share("adj2", 0, H)}},
    {69, "leftRightArrow", {4320, 5400}, {band("adj1", 1), share("adj2", 0, W)}},
    {70, "upDownArrow", {5400, 4320}, {band("adj1", 0), share("adj2", 1, H)}},
    {71, "irregularSeal1"},
    {72, "irregularSeal2"},
    {73, "lightningBolt"},
    {74, "heart"},
    {75, "rect"}, // picture frame
    {76, "quadArrow"},
    {77, "leftArrowCallout"},
    {78, "rightArrowCallout"},
    {79, "upArrowCallout"},
    {80, "downArrowCallout"},
    {81, "leftRightArrowCallout"},
    {82, "upDownArrowCallout"},
    {83, "quadArrowCallout"},
    {84, "bevel", {2700}, {share("adj", 0)}},
    {85, "leftBracket", {1800}, {share("adj", 0, H)}},
    {86, "rightBracket", {1800}, {share("adj", 0, H)}},
    {87, "leftBrace", {1800, 10800}, {share("adj1", 0, H), share("adj2", 1)}},
    {88, "rightBrace", {1800, 10800}, {share("adj1", 0, H), share("adj2", 1)}},
    {89, "leftUpArrow"},
    {90, "bentUpArrow"},
    {91, "bentArrow"},
    {92, "star24", {2700}, {starInside("adj")}},
    {93, "stripedRightArrow", {16200, 5400}, {band("adj1", 1), rest("adj2", 0, W)}},
    {94, "notchedRightArrow", {16200, 5400}, {band("adj1", 1), rest("adj2", 0, W)}},
    {95, "blockArc"},
    {96, "smileyFace"},
    {97, "verticalScroll", {2700}, {share("adj", 0)}},
    {98, "horizontalScroll", {2700}, {share("adj", 0)}},
    {99, "circularArrow"},
    {101, "uturnArrow"},
    {102, "curvedRightArrow"},
    {103, "curvedLeftArrow"},
    {104, "curvedUpArrow"},
    {105, "curvedDownArrow"},
    {106, "cloudCallout", {1350, 25920}, {fromMiddle("adj1", 0), fromMiddle("adj2", 1)}},
    {107, "ellipseRibbon"},
    {108, "ellipseRibbon2"},
    {109, "flowChartProcess"},
    {110, "flowChartDecision"},
    {111, "flowChartInputOutput"},
    {112, "flowChartPredefinedProcess"},
    {113, "flowChartInternalStorage"},
    {114, "flowChartDocument"},
    {115, "flowChartMultidocument"},
    {116, "flowChartTerminator"},
    {117, "flowChartPreparation"},
    {118, "flowChartManualInput"},
    {119, "flowChartManualOperation"},
    {120, "flowChartConnector"},
    {121, "flowChartPunchedCard"},
    {122, "flowChartPunchedTape"},
    {123, "flowChartSummingJunction"},
    {124, "flowChartOr"},
    {125, "flowChartCollate"},
    {126, "flowChartSort"},
    {127, "flowChartExtract"},
    {128, "flowChartMerge"},
    {129, "flowChartOfflineStorage"},
    {130, "flowChartOnlineStorage"},
    {131, "flowChartMagneticTape"},
    {132, "flowChartMagneticDisk"},
    {133, "flowChartMagneticDrum"},
    {134, "flowChartDisplay"},
    {135, "flowChartDelay"},
    {176, "flowChartAlternateProcess"},
    {177, "flowChartOffpageConnector"},
    {182, "leftRightUpArrow"},
    {183, "sun", {5400}, {share("adj", 0)}},
    {184, "moon", {10800}, {share("adj", 0)}},
    {185, "bracketPair", {3700}, {share("adj", 0)}},
    {186, "bracePair", {1800}, {share("adj", 0)}},
    {187, "star4", {8100}, {starInside("adj")}},
    {188, "doubleWave"},
    {189, "actionButtonBlank"},
    {190, "actionButtonHome"},
    {191, "actionButtonHelp"},
    {192, "actionButtonInformation"},
    {193, "actionButtonForwardNext"},
    {194, "actionButtonBackPrevious"},
    {195, "actionButtonEnd"},
    {196, "actionButtonBeginning"},
    {197, "actionButtonReturn"},
    {198, "actionButtonDocument"},
    {199, "actionButtonSound"},
    {200, "actionButtonMovie"},
    {202, "rect"}, // text box
};

const Entry *entryFor(int type)
{
    for (const Entry &entry : kEntries) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

QString number(double value)
{
    return QString::number(value, 'f', 4);
}

QString formulaOf(const Conversion &conversion, double binary)
{
    const double value = (binary + conversion.offset) * conversion.factor;
    switch (conversion.scale) {
    case Scale::None: return QStringLiteral("val ") + number(value);
    case Scale::WidthOverShortSide: return QStringLiteral("*/ %1 w ss").arg(number(value));
    case Scale::HeightOverShortSide: return QStringLiteral("*/ %1 h ss").arg(number(value));
    case Scale::Angle: {
        double degrees = std::fmod(value / 65536.0, 360.0);
        if (degrees < 0)
            degrees += 360.0;
        return QStringLiteral("val ") + number(degrees * 60000);
    }
    }
    return {};
}

} // namespace

QRectF TypePreset::box(const QRectF &shape) const
{
    if (!quarterOfEllipse)
        return shape;
    // The ellipse is centred on the shape's bottom left corner.
    return QRectF(shape.left() - shape.width(), shape.top(), 2 * shape.width(), 2 * shape.height());
}

std::optional<TypePreset> presetForShapeType(const deck::Geometry &geometry)
{
    const Entry *entry = entryFor(geometry.shapeType);
    if (!entry)
        return std::nullopt;
    TypePreset preset;
    preset.preset = QString::fromLatin1(entry->preset);
    preset.quarterOfEllipse = entry->handling == Handling::QuarterOfEllipse;
    for (const Conversion &conversion : entry->conversions) {
        if (!conversion.name)
            break;
        const auto index = std::size_t(conversion.index);
        const bool stored = index < geometry.adjust.size() && !std::isnan(geometry.adjust[index]);
        const double binary = stored ? geometry.adjust[index] : entry->defaults[index];
        preset.adjust.push_back(
            {QString::fromLatin1(conversion.name), formulaOf(conversion, binary)});
    }
    return preset;
}

} // namespace calvenne::render
