#include "WindowHarness.h"

#include <gtest/gtest.h>

using namespace calvenne;
using namespace calvenne::window;
using namespace calvenne::window::testing;

namespace {

struct AboutCase {
    const char *name;
    std::optional<QString> answer; // empty: Cancel
    int opacity;                   // WindowOpacity afterwards; 255 is the start
};

class AboutBox : public ::testing::TestWithParam<AboutCase> {};

TEST_P(AboutBox, AnswerSetsTheOpacityOrLeavesIt)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.platform.texts.push_back(GetParam().answer);
    h.form.Image4_Click();
    EXPECT_EQ(h.form.WindowOpacity(), GetParam().opacity);
    EXPECT_DOUBLE_EQ(h.form.windowOpacity(), GetParam().opacity / 255.0);
}

INSTANTIATE_TEST_SUITE_P(Window, AboutBox,
                         ::testing::Values(AboutCase{"Half", QStringLiteral("128"), 128},
                                           AboutCase{"Zero", QStringLiteral("0"), 0},
                                           AboutCase{"AboveByte", QStringLiteral("300"), 255},
                                           AboutCase{"Negative", QStringLiteral("-1"), 255},
                                           AboutCase{"Word", QStringLiteral("opaque"), 255},
                                           AboutCase{"Cancel", std::nullopt, 255},
                                           AboutCase{"Blanks", QStringLiteral(" 64 "), 64},
                                           AboutCase{"HalfDown", QStringLiteral("2.5"), 2},
                                           AboutCase{"HalfUp", QStringLiteral("3.5"), 4},
                                           AboutCase{"RoundsOverTheTop", QStringLiteral("255.5"),
                                                     255}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AboutBoxAnswer, KeepsTheLastGoodOpacityAcrossBadAnswers)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    h.platform.texts = {QStringLiteral("100"), QStringLiteral("x")};
    h.form.Image4_Click();
    h.form.Image4_Click();
    EXPECT_EQ(h.form.WindowOpacity(), 100);
    EXPECT_DOUBLE_EQ(h.form.windowOpacity(), 100 / 255.0);
}

} // namespace
