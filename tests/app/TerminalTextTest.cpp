#include "QtPrinters.h"
#include "TerminalText.h"

#include <gtest/gtest.h>

using namespace calvenne;

namespace {

struct FitCase {
    const char *name;
    QString text;
    int columns;
    QString fitted;
};

class FitToColumns : public testing::TestWithParam<FitCase> {};

TEST_P(FitToColumns, CutsByDisplayWidth) {
    const QString fitted = fitToColumns(GetParam().text, GetParam().columns);
    EXPECT_EQ(fitted, GetParam().fitted);
    EXPECT_LE(displayWidth(fitted), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitToColumns,
    testing::Values(
        FitCase{"fits", QStringLiteral("abc"), 3, QStringLiteral("abc")},
        FitCase{"latinCut", QStringLiteral("abcdefgh"), 6, QStringLiteral("abc...")},
        // 正在转换 is four characters and eight columns.
        FitCase{"cjkTakesTwoColumns", QStringLiteral("正在转换"), 8, QStringLiteral("正在转换")},
        FitCase{"cjkCut", QStringLiteral("正在转换"), 7, QStringLiteral("正在...")},
        FitCase{"noHalfOfAWideCharacter", QStringLiteral("a正在转换"), 7, QStringLiteral("a正...")},
        FitCase{"surrogatePairKeptWhole", QStringLiteral("ab\U00020000\U00020000cd"), 6,
                QStringLiteral("ab...")},
        FitCase{"wideOutsideTheBasicPlane", QStringLiteral("ab\U00020000\U00020000cd"), 7,
                QStringLiteral("ab\U00020000...")},
        FitCase{"combiningMarkTakesNoColumn", QStringLiteral("e\u0301e\u0301e\u0301"), 3,
                QStringLiteral("e\u0301e\u0301e\u0301")},
        FitCase{"tooNarrowForTheMark", QStringLiteral("abcdef"), 2, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
