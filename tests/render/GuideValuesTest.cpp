// The formulas of outline definitions: every operator, the built-in names,
// and what a crafted formula gives (always a finite number).
#include "GuideValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calvenne::render {
namespace {

struct FormulaCase {
    const char *formula;
    double expected;
};

// Worked out for a shape 200 wide and 100 high.
const FormulaCase kFormulas[] = {
    {"val 5", 5},
    {"val -21600000", -21600000},
    {"*/ w 3 4", 150},
    {"+- w h 50", 250},
    {"+/ w h 3", 100},
    {"?: 1 2 3", 2},
    {"?: 0 2 3", 3},
    {"?: -1 2 3", 3},
    {"abs -7", 7},
    {"at2 0 5", 5400000},
    {"at2 1 1", 2700000},
    {"at2 -1 0", 10800000},
    {"cat2 10 3 4", 6},
    {"sat2 10 3 4", 8},
    {"cos 10 cd2", -10},
    {"sin 10 cd4", 10},
    {"tan 10 2700000", 10},
    {"max 3 8", 8},
    {"min 3 8", 3},
    {"mod 3 4 12", 13},
    {"pin 0 -5 10", 0},
    {"pin 0 5 10", 5},
    {"pin 0 15 10", 10},
    {"sqrt 16", 4},
    // Built-in names.
    {"val w", 200},
    {"val h", 100},
    {"val l", 0},
    {"val t", 0},
    {"val r", 200},
    {"val b", 100},
    {"val hc", 100},
    {"val vc", 50},
    {"val ss", 100},
    {"val ls", 200},
    {"val wd2", 100},
    {"val wd3", 200.0 / 3},
    {"val wd4", 50},
    {"val wd5", 40},
    {"val wd6", 200.0 / 6},
    {"val wd8", 25},
    {"val wd10", 20},
    {"val wd12", 200.0 / 12},
    {"val wd32", 6.25},
    {"val hd2", 50},
    {"val hd3", 100.0 / 3},
    {"val hd4", 25},
    {"val hd5", 20},
    {"val hd6", 100.0 / 6},
    {"val hd8", 12.5},
    {"val hd10", 10},
    {"val ssd2", 50},
    {"val ssd4", 25},
    {"val ssd6", 100.0 / 6},
    {"val ssd8", 12.5},
    {"val ssd16", 6.25},
    {"val ssd32", 3.125},
    {"val cd2", 10800000},
    {"val cd4", 5400000},
    {"val cd8", 2700000},
    {"val 3cd4", 16200000},
    {"val 3cd8", 8100000},
    {"val 5cd8", 13500000},
    {"val 7cd8", 18900000},
    // What cannot be worked out is 0.
    {"*/ 5 5 0", 0},
    {"+/ 1 1 0", 0},
    {"sqrt -4", 0},
    {"val nosuchname", 0},
    {"frobnicate 1 2 3", 0},
    {"", 0},
    {"   ", 0},
    {"*/", 0},
    {"val 1e400", 0},
    {"val nan", 0},
    {"val inf", 0},
    {"*/ 1e300 1e300 1", 0},
    {"mod 1e200 1e200 0", 0},
    // Extra words and extra spaces change nothing.
    {"val 1 2 3 4 5", 1},
    {"  +-   w  1   0 ", 201},
};

TEST(GuideValuesTest, WorksOutEveryOperatorAndBuiltInName)
{
    const GuideValues values(QSizeF(200, 100));
    for (const FormulaCase &c : kFormulas) {
        const double result = values.evaluate(QString::fromLatin1(c.formula));
        EXPECT_NEAR(result, c.expected, 1e-6) << c.formula;
    }
}

TEST(GuideValuesTest, GuidesSeeTheNamesBeforeThemAndNeverThemselves)
{
    GuideValues values(QSizeF(200, 100));
    values.define({QStringLiteral("a"), QStringLiteral("+- a 1 0")});
    EXPECT_EQ(values.value(u"a"), 1) << "a name read before it is defined is 0";
    values.define({QStringLiteral("a"), QStringLiteral("+- a 1 0")});
    EXPECT_EQ(values.value(u"a"), 2);
    values.define({QStringLiteral("later"), QStringLiteral("+- notYet 0 0")});
    values.define({QStringLiteral("notYet"), QStringLiteral("val 9")});
    EXPECT_EQ(values.value(u"later"), 0);
    // A guide may take a built-in name; later formulas see the new value.
    values.define({QStringLiteral("w"), QStringLiteral("val 7")});
    EXPECT_EQ(values.evaluate(u"*/ w 2 1"), 14);
}

TEST(GuideValuesTest, TheShapesAdjustValuesReplaceTheDefinitionsOfTheSameName)
{
    deck::ShapeDefinition definition;
    definition.adjustValues = {{QStringLiteral("adj1"), QStringLiteral("val 50000")},
                               {QStringLiteral("adj2"), QStringLiteral("val 10000")}};
    definition.guides = {{QStringLiteral("x1"), QStringLiteral("*/ w adj1 100000")},
                         {QStringLiteral("x2"), QStringLiteral("*/ w adj2 100000")}};
    GuideValues values(QSizeF(200, 100));
    values.defineAll(definition, {{QStringLiteral("adj1"), QStringLiteral("val 25000")}});
    EXPECT_EQ(values.value(u"x1"), 50);
    EXPECT_EQ(values.value(u"x2"), 20);
}

TEST(GuideValuesTest, ASizeThatIsNoNumberCountsAsZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const GuideValues values(QSizeF(nan, std::numeric_limits<double>::infinity()));
    EXPECT_EQ(values.value(u"w"), 0);
    EXPECT_EQ(values.value(u"hd2"), 0);
    EXPECT_EQ(values.evaluate(u"*/ 1 w h"), 0);
}

} // namespace
} // namespace calvenne::render
