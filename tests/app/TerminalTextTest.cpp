/*
 * Checks two terminal-text helpers on fixed cases. fitToColumns must cut a string to a budget of
 * terminal columns, counting wide characters as two, combining marks as none and a surrogate pair
 * as one character, and append "..." whenever it cuts. escapedText must show a file name the way
 * ls escapes it. Names reach escapedText through frontend::decodeFileName, so the escape cases
 * also check that bytes which are not valid UTF-8 survive decoding distinctly and come back as
 * octal escapes. The last test pins decodeFileName itself against QFile::decodeName.
 */
#include "TerminalText.h"
#include "FileNameBytes.h"
#include "QtPrinters.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace calvenne;

namespace {

// One row of the fit table; name becomes the gtest case name through the lambda at the end of the
// instantiation, so it must be a unique identifier.
struct FitCase {
    const char *name;
    QString text;
    // The budget is in terminal columns, not in QChars or code points.
    int columns;
    QString fitted;
};

class FitToColumns : public testing::TestWithParam<FitCase> {};

TEST_P(FitToColumns, CutsByDisplayWidth)
{
    const QString fitted = app::fitToColumns(GetParam().text, GetParam().columns);
    EXPECT_EQ(fitted, GetParam().fitted);
    // Holds for every row whatever fitted says: a cut result together with its "..." must never be
    // wider than the budget.
    EXPECT_LE(app::displayWidth(fitted), GetParam().columns);
}

// Worked rows: latinCut keeps 3 columns of text plus 3 for "..." within 6. In
// noHalfOfAWideCharacter, a (1) + 正 (2) + "..." (3) is 6, and adding 在 would make 8, which is over
// 7. In surrogatePairKeptWhole, ab + "..." is 5 and the wide pair would need 2 more than the 6
// allowed, while at 7 one pair fits. A budget of 2 cannot even hold "...", so the result is empty.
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

struct EscapeCase {
    const char *name;
    // shown is the expected escapedText result written as a C++ literal, so "\\t" there is a
    // backslash followed by t.
    QByteArray bytes; // a file name's bytes, decoded as the command line decodes them
    QString shown;
};

class EscapedText : public testing::TestWithParam<EscapeCase> {};

// As `ls --quoting-style=escape` shows the same names, spaces aside.
TEST_P(EscapedText, ShowsNamesAsLsEscapesThem)
{
    // Bytes go through decodeFileName first, so escapedText sees them as a command-line argument
    // would arrive.
    EXPECT_EQ(app::escapedText(frontend::decodeFileName(GetParam().bytes)), GetParam().shown);
}

// Control characters come out as C escapes or octal: ESC gives \033, BEL gives \a, DEL gives \177.
// Each byte that is not part of valid, printable UTF-8 becomes its own octal escape; for example
// byte 0xE9 is 233, which is octal 351. The c1Control and lineSeparator rows show that even
// well-formed sequences are escaped byte by byte when they encode such characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapedText,
    testing::Values(
        EscapeCase{"plain", "talk 2024.ppt", QStringLiteral("talk 2024.ppt")},
        EscapeCase{"wideAndAccented", "演示 café.ppt", QStringLiteral("演示 café.ppt")},
        EscapeCase{"outsideTheBasicPlane", "\xf0\x90\x82\x80\xf0\xa0\x80\x80.ppt",
                   QStringLiteral("\U00010080\U00020000.ppt")},
        EscapeCase{"tabAndNewline", "a\tb\nok\tc", QStringLiteral("a\\tb\\nok\\tc")},
        EscapeCase{"backslash", "back\\slash", QStringLiteral("back\\\\slash")},
        EscapeCase{"terminalCommand", "\x1b[31mred\a", QStringLiteral("\\033[31mred\\a")},
        EscapeCase{"delete", "del\x7f", QStringLiteral("del\\177")},
        EscapeCase{"c1Control", "csi\xc2\x9b", QStringLiteral("csi\\302\\233")},
        EscapeCase{"lineSeparator", "ls\xe2\x80\xa8", QStringLiteral("ls\\342\\200\\250")},
        EscapeCase{"invalidByte", "caf\xe9.ppt", QStringLiteral("caf\\351.ppt")},
        EscapeCase{"truncatedSequence", "\xe6\xbc.ppt", QStringLiteral("\\346\\274.ppt")},
        EscapeCase{"encodedSurrogate", "s\xed\xb2\x80", QStringLiteral("s\\355\\262\\200")},
        EscapeCase{"overlongSlash", "\xc0\xaf", QStringLiteral("\\300\\257")},
        // A name that holds U+FFFD itself is a valid name.
        EscapeCase{"replacementCharacter", "\xef\xbf\xbd", QStringLiteral("\uFFFD")}),
    [](const auto &info) { return std::string(info.param.name); });

// What decodes as valid UTF-8 comes out as Qt decodes it; only the bytes
// that do not are kept apart, so two names Qt decodes alike stay apart.
TEST(DecodeFileName, KeepsWhatQtDecodesAndOnlyTheRestApart)
{
    // A valid name with a character outside the basic plane must decode exactly as Qt decodes it
    // and carry no undecodable-byte marker.
    const QByteArray valid = "演示\xf0\x90\x82\x80.ppt";
    EXPECT_EQ(frontend::decodeFileName(valid), QFile::decodeName(valid));
    EXPECT_FALSE(frontend::holdsUndecodableBytes(frontend::decodeFileName(valid)));

    // Qt maps both stray bytes to the same character, as the next check shows; decodeFileName must
    // keep the two names distinct while leaving the valid text around them unchanged.
    const QString e9 = frontend::decodeFileName("caf\xe9.ppt");
    const QString e8 = frontend::decodeFileName("caf\xe8.ppt");
    EXPECT_EQ(QFile::decodeName("caf\xe9.ppt"), QFile::decodeName("caf\xe8.ppt"));
    EXPECT_NE(e9, e8);
    EXPECT_TRUE(frontend::holdsUndecodableBytes(e9));
    EXPECT_TRUE(e9.startsWith(QStringLiteral("caf")) && e9.endsWith(QStringLiteral(".ppt")));
}

} // namespace
