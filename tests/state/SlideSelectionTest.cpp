/*
 * Checks that SlideSelection::parse turns texts of slide numbers and ranges into selections.
 * slidesOf must give the named slides sorted, once each and cut at the presentation's end. text
 * must give back the input as typed. Bad texts must yield nothing, and a default selection must
 * take every slide.
 */
#include "SlideSelection.h"

#include <gtest/gtest.h>

using namespace calvenne;

namespace {

struct SelectionCase {
    const char *text;
    int slides; // in the presentation
    // The slides slidesOf should give, ascending and without duplicates.
    QList<int> taken;
};

class SlideSelectionOf : public testing::TestWithParam<SelectionCase> {};

TEST_P(SlideSelectionOf, TakesTheNamedSlidesInOrderOnce)
{
    const auto selection = state::SlideSelection::parse(QString::fromLatin1(GetParam().text));
    ASSERT_TRUE(selection) << GetParam().text;
    EXPECT_FALSE(selection->isAll());
    EXPECT_EQ(selection->slidesOf(GetParam().slides), GetParam().taken) << GetParam().text;
    // The text is given back unchanged, blanks included, as the " 1 - 2 , 4 " case shows.
    EXPECT_EQ(selection->text(), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, SlideSelectionOf,
                         testing::Values(SelectionCase{"1-3,7", 10, {1, 2, 3, 7}},
                                         SelectionCase{"7,1-3", 10, {1, 2, 3, 7}},
                                         SelectionCase{"2-2", 10, {2}},
                                         SelectionCase{" 1 - 2 , 4 ", 10, {1, 2, 4}},
                                         SelectionCase{"1-3,2-4,3", 10, {1, 2, 3, 4}},
                                         // Past the last slide there is nothing to take.
                                         SelectionCase{"4-9", 5, {4, 5}}, SelectionCase{"9", 5, {}},
                                         SelectionCase{"1-2147483647", 3, {1, 2, 3}}));

TEST(SlideSelection, RefusesWhatIsNoListOfSlides)
{
    // Zero, reversed ranges, empty items, signs, fractions and 2147483648, one past the largest
    // int, are all refused.
    for (const char *text : {"", " ", "0", "0-2", "3-1", "1-", "-3", "1,,2", "1-2-3", "a", "1.5",
                             "+1", "1,", "2147483648", "--1"})
        EXPECT_FALSE(state::SlideSelection::parse(QString::fromLatin1(text))) << text;
}

TEST(SlideSelection, TakesEverySlideByDefault)
{
    const state::SlideSelection all;
    EXPECT_TRUE(all.isAll());
    EXPECT_EQ(all.slidesOf(3), (QList<int>{1, 2, 3}));
    EXPECT_EQ(all.slidesOf(0), QList<int>());
}

} // namespace
