/*
 * Checks the progress targets per slide and the 16-bit slide count guard.
 */
#include "Progress.h"
#include "AutomationError.h"

#include <gtest/gtest.h>

#include <vector>

using namespace calvenne;

namespace {

std::vector<int> targets(int count)
{
    std::vector<int> result;
    for (int i = 1; i <= count; ++i)
        result.push_back(writers::progressTargetFor(i, count));
    return result;
}

TEST(ProgressTarget, RoundsHalfToEvenThenSubtractsTen)
{
    EXPECT_EQ(targets(1), (std::vector<int>{90}));
    EXPECT_EQ(targets(4), (std::vector<int>{15, 40, 65, 90}));
    // Eighths show the rounding: 12.5 rounds to 12 and 37.5 to 38, less ten giving 2 and 28.
    EXPECT_EQ(targets(8), (std::vector<int>{2, 15, 28, 40, 52, 65, 78, 90}));
    EXPECT_EQ(writers::progressTargetFor(1, 20), -5);
}

TEST(ProgressTarget, ZeroCountAndOverflowAreErrors)
{
    EXPECT_THROW(writers::progressTargetFor(1, 0), automation::AutomationError);
    // 40000 exceeds a signed 16-bit count; 32767, its largest value, passes through.
    EXPECT_THROW(writers::slideCount16(40000), automation::AutomationError);
    EXPECT_EQ(writers::slideCount16(32767), 32767);
}

} // namespace
