// Outline definitions worked out at a size: preset shapes to known points,
// arcs, path spaces, and definitions made to do harm.
#include "DefinitionOutline.h"
#include "PresetShapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calvenne::render {
namespace {

using Kind = deck::DefinitionPathCommand::Kind;

// Looks a preset up by name and works out its outline at the given size with the given adjust
// values. An unknown name records a failure and returns an empty outline, so a following
// parts.at(0) throws std::out_of_range and ends that test.
ShapeOutline preset(const char *name, QSizeF size, std::vector<deck::GeometryGuide> adjust = {})
{
    const deck::ShapeDefinition *definition = PresetShapes::find(QString::fromLatin1(name));
    if (!definition) {
        ADD_FAILURE() << "no preset " << name;
        return {};
    }
    return outlineOfDefinition(*definition, adjust, size);
}

// A name and formula pair, used for adjust values as well as for guides.
deck::GeometryGuide guide(const char *name, const char *formula)
{
    return {QString::fromLatin1(name), QString::fromLatin1(formula)};
}

// Arguments stay strings, so each one can be a literal number or the name of a guide.
deck::DefinitionPathCommand step(Kind kind, std::initializer_list<const char *> args)
{
    deck::DefinitionPathCommand command{kind, {}};
    for (const char *arg : args)
        command.args.push_back(QString::fromLatin1(arg));
    return command;
}

// Compares each axis on its own against the tolerance.
bool near(const QPointF &a, const QPointF &b, double tolerance = 1e-6)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

TEST(DefinitionOutlineTest, PresetsAreAllThere)
{
    // There are 187 preset names, and an unknown name gives nullptr rather than a fallback shape.
    EXPECT_EQ(PresetShapes::names().size(), 187);
    EXPECT_EQ(PresetShapes::find(QStringLiteral("noSuchShape")), nullptr);
}

TEST(DefinitionOutlineTest, RectangleFillsTheShapeAndHoldsItsText)
{
    const ShapeOutline outline = preset("rect", QSizeF(200, 100));
    ASSERT_EQ(outline.parts.size(), 1u);
    EXPECT_EQ(outline.parts[0].path.boundingRect(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(outline.parts[0].fill, deck::DefinitionPath::FillMode::Normal);
    EXPECT_TRUE(outline.parts[0].stroke);
    EXPECT_EQ(outline.textBox, QRectF(0, 0, 200, 100));
}

TEST(DefinitionOutlineTest, RoundedRectangleCornersFollowTheAdjustValue)
{
    // By default the corner's radius is a sixth of the short side.
    const QPainterPath standard = preset("roundRect", QSizeF(200, 100)).parts.at(0).path;
    // With a radius of 100 / 6 ≈ 16.7, the point (3,3) is 19.4 from the corner circle's centre and
    // so outside, while (8,8) is 12.3 away and inside.
    EXPECT_FALSE(standard.contains(QPointF(3, 3)));
    EXPECT_TRUE(standard.contains(QPointF(8, 8)));
    EXPECT_TRUE(standard.contains(QPointF(100, 50)));

    // An adjust value of 50000 gives a radius of 50 here, half the short side, so (10,10), which
    // is 56.6 from the centre (50,50), is cut off.
    const ShapeOutline round = preset("roundRect", QSizeF(200, 100), {guide("adj", "val 50000")});
    EXPECT_FALSE(round.parts.at(0).path.contains(QPointF(10, 10)));
    EXPECT_TRUE(round.parts.at(0).path.contains(QPointF(50, 5)));
    // The text keeps off the corners: 29.3 % of the radius in.
    EXPECT_NEAR(round.textBox.left(), 50 * (1 - std::sqrt(0.5)), 0.01);

    const QPainterPath square =
        preset("roundRect", QSizeF(200, 100), {guide("adj", "val 0")}).parts.at(0).path;
    // At zero the corner is square, so a point half a pixel from the corner is inside.
    EXPECT_TRUE(square.contains(QPointF(0.5, 0.5)));
}

TEST(DefinitionOutlineTest, RightArrowHasItsHeadAndShaftWhereTheFormulasSay)
{
    const ShapeOutline outline = preset("rightArrow", QSizeF(200, 100));
    const QPainterPath &arrow = outline.parts.at(0).path;
    EXPECT_TRUE(arrow.contains(QPointF(100, 50)));
    EXPECT_FALSE(arrow.contains(QPointF(100, 20))) << "above the shaft";
    EXPECT_TRUE(arrow.contains(QPointF(160, 12))) << "in the head";
    EXPECT_FALSE(arrow.contains(QPointF(160, 8))) << "beside the head";
    EXPECT_TRUE(arrow.contains(QPointF(199, 50))) << "at the tip";
    // The text box spans the shaft's height, y 25 to 75, and stops at x 175, inside the head.
    EXPECT_EQ(outline.textBox, QRectF(QPointF(0, 25), QPointF(175, 75)));
}

TEST(DefinitionOutlineTest, PieLeavesOutTheQuarterItDoesNotSweep)
{
    const QPainterPath pie = preset("pie", QSizeF(100, 100)).parts.at(0).path;
    // The upper-right quarter is left out, yet the bounds still reach the circle's left and bottom
    // at 0 and 100.
    EXPECT_FALSE(pie.contains(QPointF(75, 25)));
    EXPECT_TRUE(pie.contains(QPointF(25, 25)));
    EXPECT_TRUE(pie.contains(QPointF(25, 75)));
    EXPECT_TRUE(pie.contains(QPointF(75, 75)));
    EXPECT_FALSE(pie.contains(QPointF(10, 10))) << "outside the circle";
    const QRectF bounds = pie.boundingRect();
    EXPECT_NEAR(bounds.left(), 0, 0.5);
    EXPECT_NEAR(bounds.bottom(), 100, 0.5);
}

TEST(DefinitionOutlineTest, BlockArcIsTheUpperHalfOfARing)
{
    const QPainterPath arc = preset("blockArc", QSizeF(100, 100)).parts.at(0).path;
    EXPECT_TRUE(arc.contains(QPointF(50, 10)));
    EXPECT_TRUE(arc.contains(QPointF(10, 45)));
    EXPECT_FALSE(arc.contains(QPointF(50, 40))) << "in the hole";
    EXPECT_FALSE(arc.contains(QPointF(50, 90))) << "in the lower half";
}

// Arc angles are directions seen from the ellipse's centre: 45 degrees on a
// wide ellipse ends on the diagonal through the centre.
TEST(DefinitionOutlineTest, ArcAnglesAreDirectionsFromTheCentre)
{
    deck::ShapeDefinition definition;
    deck::DefinitionPath path;
    path.commands = {step(Kind::MoveTo, {"r", "vc"}),
                     step(Kind::ArcTo, {"wd2", "hd2", "0", "2700000"})};
    definition.paths.push_back(path);
    const QPainterPath drawn =
        outlineOfDefinition(definition, {}, QSizeF(200, 100)).parts.at(0).path;
    // The end lies on the diagonal through the centre (100, 50): x − 100 = y − 50 = t with
    // (t/100)² + (t/50)² = 1, so t² = 2000 and t ≈ 44.7. A positive sweep therefore runs towards
    // larger y.
    const double t = std::sqrt(2000.0);
    EXPECT_TRUE(near(drawn.currentPosition(), QPointF(100 + t, 50 + t)))
        << drawn.currentPosition().x() << ", " << drawn.currentPosition().y();

    // Counter-clockwise a whole turn and more comes back to the start.
    definition.paths[0].commands[1] = step(Kind::ArcTo, {"wd2", "hd2", "0", "-99999999"});
    // A sweep of −99 999 999 ends exactly back at (200, 50), and the bounds reach the ellipse's
    // top and left. The whole ellipse is traced, and the sweep is cut to whole turns rather than
    // taken as given.
    const QPainterPath round =
        outlineOfDefinition(definition, {}, QSizeF(200, 100)).parts.at(0).path;
    EXPECT_TRUE(near(round.currentPosition(), QPointF(200, 50)));
    EXPECT_NEAR(round.boundingRect().top(), 0, 0.5);
    EXPECT_NEAR(round.boundingRect().left(), 0, 0.5);
}

TEST(DefinitionOutlineTest, APathWithASpaceOfItsOwnIsStretchedOverTheShape)
{
    deck::ShapeDefinition definition;
    deck::DefinitionPath path;
    // A path space of 10 × 20 stretched over 200 × 100 scales x by 20 and y by 5.
    path.width = 10;
    path.height = 20;
    path.fill = deck::DefinitionPath::FillMode::None;
    path.stroke = false;
    path.commands = {step(Kind::MoveTo, {"0", "0"}), step(Kind::LineTo, {"10", "20"}),
                     step(Kind::QuadBezierTo, {"5", "0", "0", "10"}),
                     step(Kind::CubicBezierTo, {"1", "1", "2", "2", "3", "4"}),
                     step(Kind::Close, {})};
    definition.paths.push_back(path);
    definition.textRect = {QStringLiteral("wd4"), QStringLiteral("0"), QStringLiteral("r"),
                           QStringLiteral("b")};
    const ShapeOutline outline = outlineOfDefinition(definition, {}, QSizeF(200, 100));
    const QPainterPath &drawn = outline.parts.at(0).path;
    // Nine elements: the move, the line, the quadratic stored as a three-element cubic, the
    // cubic's three, and the closing line. Element 1 is (10, 20) scaled to (200, 100), and element
    // 7 is the cubic's end (3, 4) scaled to (60, 20).
    ASSERT_EQ(drawn.elementCount(), 9);
    EXPECT_TRUE(near(drawn.elementAt(1), QPointF(200, 100)));
    EXPECT_TRUE(near(drawn.elementAt(7), QPointF(60, 20)));
    EXPECT_EQ(outline.parts[0].fill, deck::DefinitionPath::FillMode::None);
    EXPECT_FALSE(outline.parts[0].stroke);
    // The text rectangle is in the shape's own units, not the path space: wd4 = 50, r = 200 and b
    // = 100.
    EXPECT_EQ(outline.textBox, QRectF(50, 0, 150, 100));
}

void expectFiniteAndNear(const ShapeOutline &outline, const QSizeF &size, const QString &what)
{
    // Points may stray up to 65 times the longer side, with 1 as the floor, so a zero size still
    // has a bound.
    const double reach = 65 * std::max({size.width(), size.height(), 1.0});
    for (const OutlinePart &part : outline.parts) {
        for (int i = 0; i < part.path.elementCount(); ++i) {
            const QPainterPath::Element e = part.path.elementAt(i);
            ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y)) << qPrintable(what);
            ASSERT_LE(std::abs(e.x), reach) << qPrintable(what);
            ASSERT_LE(std::abs(e.y), reach) << qPrintable(what);
        }
    }
    const QRectF box = outline.textBox;
    EXPECT_TRUE(std::isfinite(box.left()) && std::isfinite(box.top()) && std::isfinite(box.width())
                && std::isfinite(box.height()))
        << qPrintable(what);
}

TEST(DefinitionOutlineTest, EveryPresetGivesFinitePathsAtAnySize)
{
    // Zero, unit, large and very lopsided sizes, one of them with zero height.
    const QSizeF sizes[] = {{0, 0}, {1, 1}, {914400, 457200}, {100, 5000000}, {3000000, 0}};
    for (const QString &name : PresetShapes::names()) {
        for (const QSizeF &size : sizes) {
            const ShapeOutline outline = outlineOfDefinition(*PresetShapes::find(name), {}, size);
            ASSERT_FALSE(outline.parts.empty()) << qPrintable(name);
            expectFiniteAndNear(outline, size, name);
            // Only a shape with both sides positive must draw something.
            if (size.width() > 0 && size.height() > 0) {
                EXPECT_FALSE(outline.parts[0].path.isEmpty()) << qPrintable(name);
            }
        }
    }
}

// What a crafted file can put in a definition: formulas that name what
// comes later or themselves, that are no formulas, that divide by zero or
// reach far; arcs of any angle and radius; steps without their points;
// adjust values nobody asked for.
TEST(DefinitionOutlineTest, HostileDefinitionsStayFiniteAndNearTheShape)
{
    deck::ShapeDefinition definition;
    definition.adjustValues = {guide("adj", "val 99999999999999999999")};
    definition.guides = {guide("a", "+- b 1 0"),      guide("b", "*/ a a 0"),
                         guide("c", "+- c c c"),      guide("d", "*/ adj adj adj"),
                         guide("e", "tan 1e300 cd4"), guide("f", "val 1e308"),
                         guide("g", "*/ f f 1"),      guide("", "val 3"),
                         guide("h", "cos 5 1e300"),   guide("i", "garbage garbage")};
    deck::DefinitionPath path;
    path.commands = {step(Kind::LineTo, {"f"}),
                     step(Kind::ArcTo, {"f", "-f", "1e300", "-1e300"}),
                     step(Kind::ArcTo, {"0", "0", "cd4", "cd2"}),
                     step(Kind::ArcTo, {"w", "0", "5400000", "21600000"}),
                     step(Kind::MoveTo, {}),
                     step(Kind::CubicBezierTo, {"d", "e"}),
                     step(Kind::QuadBezierTo, {"g", "h", "i", "a"}),
                     step(Kind::Close, {"x", "y"})};
    definition.paths.push_back(path);
    // A second copy of the path with a 1 × 1e-300 path space, so stretching it over the shape
    // divides by almost zero in y.
    path.width = 1;
    path.height = 1e-300;
    definition.paths.push_back(path);
    definition.textRect = {QStringLiteral("f"), QStringLiteral("-f"), QStringLiteral("nan"),
                           QStringLiteral("g")};
    // adj is given here as a formula of itself, next to a name the definition does not declare.
    const std::vector<deck::GeometryGuide> adjust = {guide("zzz", "val 1"),
                                                     guide("adj", "sqrt adj")};
    // A negative width and an overflowing height go through as well; the check uses the width's
    // magnitude.
    for (const QSizeF &size : {QSizeF(200, 100), QSizeF(0, 0), QSizeF(-5, 1e300)}) {
        const ShapeOutline outline = outlineOfDefinition(definition, adjust, size);
        // Both paths come out even when their points are degenerate.
        ASSERT_EQ(outline.parts.size(), 2u);
        expectFiniteAndNear(outline, QSizeF(std::abs(size.width()), size.height()),
                            QStringLiteral("hostile"));
    }
}

} // namespace
} // namespace calvenne::render
