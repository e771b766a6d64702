/*
 * Drives the window's Image4_Click through WindowHarness. Each answer queued in the harness's
 * platform texts is read as a new opacity. The tests check WindowOpacity, the 0-to-1 windowOpacity
 * and how many messages were shown.
 */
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
    bool refused;                  // a message says why the answer was not taken
};

class AboutBox : public ::testing::TestWithParam<AboutCase> {};

TEST_P(AboutBox, AnswerSetsTheOpacityOrSaysWhyNot)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    // Queued before the click, which reads it as the typed answer.
    h.platform.texts.push_back(GetParam().answer);
    h.form.Image4_Click();
    EXPECT_EQ(h.form.WindowOpacity(), GetParam().opacity);
    // windowOpacity is the same level scaled to 0..1, so 128 gives about 0.502.
    EXPECT_DOUBLE_EQ(h.form.windowOpacity(), GetParam().opacity / 255.0);
    EXPECT_EQ(h.messages.shown.size(), GetParam().refused ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Window, AboutBox,
    ::testing::Values(AboutCase{"Half", QStringLiteral("128"), 128, false},
                      // Too faint to be seen or clicked, and always on top.
                      AboutCase{"Zero", QStringLiteral("0"), 255, true},
                      AboutCase{"BelowTheLeast", QStringLiteral("25"), 255, true},
                      AboutCase{"TheLeast", QStringLiteral("26"), 26, false},
                      AboutCase{"AboveByte", QStringLiteral("300"), 255, true},
                      AboutCase{"Negative", QStringLiteral("-1"), 255, true},
                      AboutCase{"Word", QStringLiteral("opaque"), 255, true},
                      AboutCase{"Empty", QStringLiteral(""), 255, true},
                      AboutCase{"Cancel", std::nullopt, 255, false},
                      AboutCase{"Blanks", QStringLiteral(" 64 "), 64, false},
                      AboutCase{"HalfDown", QStringLiteral("32.5"), 32, false},
                      AboutCase{"HalfUp", QStringLiteral("33.5"), 34, false},
                      AboutCase{"RoundsOverTheTop", QStringLiteral("255.5"), 255, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AboutBoxAnswer, KeepsTheLastGoodOpacityAcrossBadAnswers)
{
    WindowHarness h;
    ASSERT_TRUE(h.loadShown());
    // Two answers are queued, one per click, and the bad second one leaves the 100 of the first.
    h.platform.texts = {QStringLiteral("100"), QStringLiteral("x")};
    h.form.Image4_Click();
    h.form.Image4_Click();
    EXPECT_EQ(h.form.WindowOpacity(), 100);
    EXPECT_DOUBLE_EQ(h.form.windowOpacity(), 100 / 255.0);
}

} // namespace
