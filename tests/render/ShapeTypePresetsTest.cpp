// Binary format shape types drawn through presets: the outline must stand
// where the binary format's own adjust values put it, at any aspect.
#include "ShapeOutline.h"

#include <gtest/gtest.h>

#include <limits>

namespace calvenne::render {
namespace {

constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

struct TypeCase {
    const char *what;
    int type;
    std::vector<double> adjust;
    QSizeF size;
    std::vector<QPointF> inside;
    std::vector<QPointF> outside;
};

// Positions worked out from the binary format's 21600ths of the width or
// height, e.g. a right arrow's head starting at 8775 / 21600 of 400.
const TypeCase kCases[] = {
    {"right arrow as stored, wide",
     13,
     {8775, 6225},
     {400, 100},
     {{100, 31}, {170, 10}, {395, 50}},
     {{100, 27}, {160, 10}}},
    {"right arrow by default", 13, {}, {400, 100}, {{100, 26}, {310, 10}}, {{100, 24}, {290, 10}}},
    {"right arrow with only its shaft stored",
     13,
     {kUnset, 8000},
     {400, 100},
     {{100, 38}, {310, 10}},
     {{100, 36}, {290, 10}}},
    {"up arrow as stored, tall",
     68,
     {2000, 8000},
     {100, 400},
     {{40, 100}, {10, 36}},
     {{35, 100}, {10, 40}}},
    {"left arrow by default", 66, {}, {400, 100}, {{90, 10}, {200, 26}}, {{110, 10}, {200, 24}}},
    {"rounded rectangle", 2, {10800}, {200, 100}, {{100, 50}, {50, 2}}, {{10, 10}}},
    {"parallelogram, wide", 7, {5400}, {400, 100}, {{105, 2}, {295, 98}}, {{95, 2}, {305, 98}}},
    {"isosceles triangle leaning left", 5, {0}, {200, 100}, {{2, 10}, {10, 90}}, {{100, 10}}},
    {"can: its top takes a quarter of the height", 22, {}, {100, 400}, {{50, 110}}, {{50, 60}}},
    {"trapezoid keeps the binary format's way up",
     8,
     {},
     {200, 100},
     {{2, 2}, {100, 98}},
     {{2, 98}}},
    {"octagon cuts by shares of each side", 10, {}, {400, 100}, {{120, 2}}, {{105, 2}}},
};

TEST(ShapeTypePresetsTest, DrawsBinaryShapeTypesWhereTheirAdjustValuesSay)
{
    for (const TypeCase &c : kCases) {
        deck::Geometry geometry;
        geometry.shapeType = c.type;
        geometry.adjust = c.adjust;
        const auto outline = outlineOf(geometry, QRectF(QPointF(0, 0), c.size), 1);
        ASSERT_TRUE(outline) << c.what;
        const QPainterPath &path = outline->parts.at(0).path;
        for (const QPointF &p : c.inside)
            EXPECT_TRUE(path.contains(p)) << c.what << " at " << p.x() << ", " << p.y();
        for (const QPointF &p : c.outside)
            EXPECT_FALSE(path.contains(p)) << c.what << " at " << p.x() << ", " << p.y();
    }
}

TEST(ShapeTypePresetsTest, PutsACalloutsTipWhereTheBinaryFormatDoes)
{
    deck::Geometry geometry;
    geometry.shapeType = 61;
    geometry.adjust = {-5000, 30000};
    const auto outline = outlineOf(geometry, QRectF(0, 0, 200, 100), 1);
    ASSERT_TRUE(outline);
    const QRectF bounds = outline->parts.at(0).path.boundingRect();
    EXPECT_NEAR(bounds.left(), -5000 / 21600.0 * 200, 1e-3);
    EXPECT_NEAR(bounds.bottom(), 30000 / 21600.0 * 100, 1e-3);
}

// The binary format's arc is the quarter of an ellipse centred on the
// shape's bottom left corner, running from its top left to its bottom right.
TEST(ShapeTypePresetsTest, ArcRunsCornerToCorner)
{
    deck::Geometry geometry;
    geometry.shapeType = 19;
    const auto outline = outlineOf(geometry, QRectF(10, 20, 100, 50), 1);
    ASSERT_TRUE(outline);
    const OutlinePart &line = outline->parts.back();
    EXPECT_TRUE(line.stroke);
    EXPECT_EQ(line.fill, deck::DefinitionPath::FillMode::None);
    const QPointF start = line.path.elementAt(0);
    EXPECT_NEAR(start.x(), 10, 1e-6);
    EXPECT_NEAR(start.y(), 20, 1e-6);
    EXPECT_NEAR(line.path.currentPosition().x(), 110, 1e-6);
    EXPECT_NEAR(line.path.currentPosition().y(), 70, 1e-6);
}

// Types whose adjust values we cannot carry over are drawn as they come by
// default rather than left out: a deck's curved arrows used to vanish.
TEST(ShapeTypePresetsTest, DrawsTypesWhoseStoredAdjustValuesItCannotCarryOverAsTheyComeByDefault)
{
    for (const int type : {91 /* bent arrow */, 102 /* curved right arrow */}) {
        deck::Geometry plain;
        plain.shapeType = type;
        deck::Geometry adjusted = plain;
        adjusted.adjust = {12000, 5000, 14000};
        const auto expected = outlineOf(plain, QRectF(0, 0, 100, 100), 1);
        const auto drawn = outlineOf(adjusted, QRectF(0, 0, 100, 100), 1);
        ASSERT_TRUE(expected) << type;
        ASSERT_TRUE(drawn) << type;
        EXPECT_EQ(drawn->parts.front().path, expected->parts.front().path) << type;
    }
    deck::Geometry notPrimitive;
    notPrimitive.shapeType = 0;
    EXPECT_FALSE(outlineOf(notPrimitive, QRectF(0, 0, 100, 100), 1));
}

} // namespace
} // namespace calvenne::render
