#include "WhitespaceRunPattern.h"

#include <gtest/gtest.h>

using calvenne::automation::WhitespaceRunPattern;

namespace {

struct Case {
    const char16_t *input;
    const char16_t *expected;
};

class QukonggeTest : public testing::TestWithParam<Case> {};

TEST_P(QukonggeTest, ReplacesEveryWhiteSpaceRunEndingInALineFeed)
{
    WhitespaceRunPattern pattern;
    const QString input = QString::fromUtf16(GetParam().input);
    EXPECT_EQ(pattern.Replace(input, QStringLiteral("\r\n")),
              QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, QukonggeTest,
                         testing::Values(
                             // White space after the last line feed of a run stays.
                             Case{u"a  \r\n\r\n  b", u"a\r\n  b"}, Case{u"x \t\n", u"x\r\n"},
                             Case{u"\n", u"\r\n"},
                             // A carriage return without a line feed after it is not a break.
                             Case{u"x\ry", u"x\ry"},
                             Case{u"no break at all  ", u"no break at all  "},
                             // Vertical tab and form feed are white space; a no-break space is not.
                             Case{u"a\v\f\nb", u"a\r\nb"}, Case{u"a\u00A0\nb", u"a\u00A0\r\nb"},
                             // Separate runs give separate breaks; a run's inner text is untouched.
                             Case{u"one\n\ntwo \n three", u"one\r\ntwo\r\n three"},
                             // Replacement text is literal.
                             Case{u"$1\n", u"$1\r\n"}, Case{u"", u""}));

TEST(QukonggeLongInput, LongRunWithoutLineFeedIsUnchanged)
{
    WhitespaceRunPattern pattern;
    const QString input = QString(200000, QChar(u' ')) + QStringLiteral("x\n");
    EXPECT_EQ(pattern.Replace(input, QStringLiteral("\r\n")),
              QString(200000, QChar(u' ')) + QStringLiteral("x\r\n"));
}

} // namespace
