/*
 * Checks that fieldText turns a field kind, a slide number, the header-and-footer settings and a
 * given moment into the text the field shows, so the date results come out the same on every run.
 */
#include "FieldText.h"

#include <gtest/gtest.h>

namespace calvenne::render {
namespace {

using Field = deck::TextRun::Field;

const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7));

// Footer text is always set here; dateFormat and fixedDate vary per case, and the header stays at
// its default.
deck::HeaderFooter settings(int dateFormat = 0, std::optional<QString> fixedDate = std::nullopt)
{
    deck::HeaderFooter headerFooter;
    headerFooter.footerText = QStringLiteral("Our footer");
    headerFooter.dateFormat = dateFormat;
    headerFooter.fixedDate = fixedDate;
    return headerFooter;
}

TEST(FieldTextTest, ShowsWhatTheSlidesSettingsSay)
{
    EXPECT_EQ(fieldText(Field::SlideNumber, 12, settings(), kNow), QStringLiteral("12"));
    EXPECT_EQ(fieldText(Field::Footer, 12, settings(), kNow), QStringLiteral("Our footer"));
    EXPECT_EQ(fieldText(Field::Header, 12, settings(), kNow), QString());
    // When a fixed date is present, the date field shows it as written, even though format 1 is
    // also given.
    EXPECT_EQ(fieldText(Field::Date, 12, settings(1, QStringLiteral("Spring 2003")), kNow),
              QStringLiteral("Spring 2003"));
}

// Today's date in the format the settings number; an unknown number takes
// the short date.
TEST(FieldTextTest, WritesTodaysDateInTheNumberedFormat)
{
    EXPECT_EQ(fieldText(Field::Date, 1, settings(0), kNow), QStringLiteral("3/5/2024"));
    EXPECT_EQ(fieldText(Field::Date, 1, settings(3), kNow), QStringLiteral("March 5, 2024"));
    EXPECT_EQ(fieldText(Field::Date, 1, settings(9), kNow), QStringLiteral("14:07"));
    EXPECT_EQ(fieldText(Field::Date, 1, settings(99), kNow), QStringLiteral("3/5/2024"));
}

} // namespace
} // namespace calvenne::render
