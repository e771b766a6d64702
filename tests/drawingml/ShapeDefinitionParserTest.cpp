// A shape's own geometry (a:custGeom) read into an outline definition, and
// the bounds that keep a crafted one small.
#include "ShapeDefinitionParser.h"
#include "AutomationError.h"
#include "DeckBuilder.h"
#include "PartXmlReader.h"

#include <gtest/gtest.h>

namespace calvenne::drawingml {
namespace {

using Kind = deck::DefinitionPathCommand::Kind;
using FillMode = deck::DefinitionPath::FillMode;

// Wraps the fragment in an a:custGeom root that declares the drawingml namespace, so fragments can
// use the a: prefix. readRootElement must run first so that the reader stands on custGeom when
// readShapeDefinition starts.
deck::ShapeDefinition parse(const QByteArray &inner)
{
    const QByteArray open =
        R"(<a:custGeom xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)";
    PartXmlReader reader(open + inner + "</a:custGeom>", QStringLiteral("/ppt/slides/slide1.xml"));
    reader.readRootElement();
    return readShapeDefinition(reader);
}

// Copies the arguments into a QStringList so that they can be compared with, and printed as, a
// list literal.
QStringList argsOf(const deck::DefinitionPathCommand &command)
{
    return QStringList(command.args.begin(), command.args.end());
}

TEST(ShapeDefinitionParserTest, ReadsGuidesTextRectangleAndEveryKindOfPathStep)
{
    const deck::ShapeDefinition definition = parse(R"(
<a:avLst><a:gd name="adj" fmla="val 25000"/></a:avLst>
<a:gdLst><a:gd name="x1" fmla="*/ w adj 100000"/><a:gd name="y1" fmla="+- b 0 x1"/></a:gdLst>
<a:ahLst><a:ahXY gdRefX="adj" minX="0" maxX="50000"><a:pos x="x1" y="t"/></a:ahXY></a:ahLst>
<a:cxnLst><a:cxn ang="0"><a:pos x="r" y="vc"/></a:cxn></a:cxnLst>
<a:rect l="x1" t="t" r="r" b="y1"/>
<a:pathLst>
  <a:path w="21600" h="43200" fill="darkenLess" stroke="0" extrusionOk="false">
    <a:moveTo><a:pt x="0" y="0"/></a:moveTo>
    <a:lnTo><a:pt x="x1" y="21600"/></a:lnTo>
    <a:arcTo wR="100" hR="200" stAng="cd4" swAng="-5400000"/>
    <a:quadBezTo><a:pt x="1" y="2"/><a:pt x="3" y="4"/></a:quadBezTo>
    <a:cubicBezTo><a:pt x="1" y="2"/><a:pt x="3" y="4"/><a:pt x="5" y="6"/></a:cubicBezTo>
    <a:close/>
  </a:path>
  <a:path fill="none"><a:moveTo><a:pt x="l" y="t"/></a:moveTo>
    <a:lnTo><a:pt x="r" y="b"/></a:lnTo></a:path>
  <a:path/>
</a:pathLst>)");

    ASSERT_EQ(definition.adjustValues.size(), 1u);
    EXPECT_EQ(definition.adjustValues[0].name, u"adj");
    EXPECT_EQ(definition.adjustValues[0].formula, u"val 25000");
    ASSERT_EQ(definition.guides.size(), 2u);
    EXPECT_EQ(definition.guides[1].name, u"y1");
    EXPECT_EQ(definition.guides[1].formula, u"+- b 0 x1");
    ASSERT_TRUE(definition.textRect);
    EXPECT_EQ((*definition.textRect)[0], u"x1");
    EXPECT_EQ((*definition.textRect)[3], u"y1");

    // The third path, an empty a:path, shows the defaults: Normal fill, stroke on, no steps.
    ASSERT_EQ(definition.paths.size(), 3u);
    const deck::DefinitionPath &path = definition.paths[0];
    EXPECT_EQ(path.width, 21600);
    EXPECT_EQ(path.height, 43200);
    EXPECT_EQ(path.fill, FillMode::DarkenLess);
    EXPECT_FALSE(path.stroke);
    // The six steps keep their document order. Arguments stay as the raw strings, so guide names
    // such as "x1" and "cd4" are not resolved here.
    ASSERT_EQ(path.commands.size(), 6u);
    EXPECT_EQ(path.commands[0].kind, Kind::MoveTo);
    EXPECT_EQ(path.commands[1].kind, Kind::LineTo);
    EXPECT_EQ(argsOf(path.commands[1]), QStringList({"x1", "21600"}));
    EXPECT_EQ(path.commands[2].kind, Kind::ArcTo);
    EXPECT_EQ(argsOf(path.commands[2]), QStringList({"100", "200", "cd4", "-5400000"}));
    EXPECT_EQ(path.commands[3].kind, Kind::QuadBezierTo);
    EXPECT_EQ(argsOf(path.commands[3]), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(path.commands[4].kind, Kind::CubicBezierTo);
    EXPECT_EQ(argsOf(path.commands[4]), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(path.commands[5].kind, Kind::Close);

    EXPECT_EQ(definition.paths[1].fill, FillMode::None);
    EXPECT_TRUE(definition.paths[1].stroke);
    // Without a w attribute the width stays 0.
    EXPECT_EQ(definition.paths[1].width, 0) << "no space of its own";
    EXPECT_EQ(definition.paths[2].fill, FillMode::Normal);
    EXPECT_TRUE(definition.paths[2].commands.empty());
}

// Feeds malformed input and expects the parser to read what it can rather than throw.
TEST(ShapeDefinitionParserTest, TakesWhatAStepNeedsAndLeavesTheRest)
{
    const deck::ShapeDefinition definition = parse(R"(<a:pathLst><a:path w="-5" h="x">
<a:lnTo><a:pt x="1" y="2"/><a:pt x="9" y="9"/></a:lnTo>
<a:cubicBezTo><a:pt x="1" y="2"/></a:cubicBezTo>
<a:moveTo/>
<a:unknown><a:lnTo><a:pt x="7" y="7"/></a:lnTo></a:unknown>
</a:path><a:path><a:close/></a:path></a:pathLst>
<a:gdLst><a:gd name="only"/><a:somethingElse/></a:gdLst>)");
    ASSERT_EQ(definition.paths.size(), 2u);
    const deck::DefinitionPath &path = definition.paths[0];
    // Both a negative width and a non-numeric height end up 0.
    EXPECT_EQ(path.width, 0);
    EXPECT_EQ(path.height, 0);
    // Three steps, not four: the lnTo nested inside the unknown element is skipped along with it.
    ASSERT_EQ(path.commands.size(), 3u);
    // A lnTo with two points takes only the first point's x and y.
    EXPECT_EQ(argsOf(path.commands[0]), QStringList({"1", "2"}));
    EXPECT_EQ(argsOf(path.commands[1]), QStringList({"1", "2"})) << "a step short of points";
    // A moveTo with no point still counts as a step, with no arguments.
    EXPECT_TRUE(path.commands[2].args.empty());
    // A gd without fmla still becomes a guide with an empty formula, while the unknown sibling is
    // ignored.
    ASSERT_EQ(definition.guides.size(), 1u);
    EXPECT_EQ(definition.guides[0].formula, u"");
    EXPECT_FALSE(definition.textRect);
}

QByteArray repeated(const QByteArray &piece, qsizetype times)
{
    QByteArray text;
    // Reserving the full size avoids regrowth while appending; times of 0 gives an empty array.
    text.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Up to each bound a definition is read; one more and the part is damaged.
TEST(ShapeDefinitionParserTest, BoundsTheGuidesPathsAndStepsOfADefinition)
{
    struct Bound {
        const char *what;
        std::function<QByteArray(qsizetype)> make;
        qsizetype bound;
    };
    const Bound bounds[] = {
        {"guides and adjust values together",
         [](qsizetype n) {
             // Splits n between adjust values and guides, e.g. n = 5 gives 2 and 3, so the bound
             // applies to both lists together.
             return "<a:avLst>" + repeated(R"(<a:gd name="a" fmla="val 1"/>)", n / 2)
                    + "</a:avLst><a:gdLst>"
                    + repeated(R"(<a:gd name="g" fmla="val 1"/>)", n - n / 2) + "</a:gdLst>";
         },
         deck::DeckLimits::kMaxOutlineGuides},
        {"paths",
         [](qsizetype n) { return "<a:pathLst>" + repeated("<a:path/>", n) + "</a:pathLst>"; },
         deck::DeckLimits::kMaxOutlinePaths},
        {"steps over several paths",
         [](qsizetype n) {
             // Puts n - 1 close steps in one path and a single lnTo in a second, so the total
             // reaches n only across paths; this proves the bound counts steps over the whole
             // definition.
             return "<a:pathLst><a:path>" + repeated("<a:close/>", n - 1)
                    + "</a:path><a:path><a:lnTo><a:pt x=\"1\" y=\"1\"/></a:lnTo></a:path></a:pathLst>";
         },
         deck::DeckLimits::kMaxOutlineCommands},
    };
    for (const Bound &bound : bounds) {
        // Exactly at each bound the definition must still read, and one past it must throw
        // AutomationError.
        EXPECT_NO_THROW(parse(bound.make(bound.bound))) << bound.what;
        EXPECT_THROW(parse(bound.make(bound.bound + 1)), automation::AutomationError) << bound.what;
    }
}

} // namespace
} // namespace calvenne::drawingml
