/*
 * Checks how FontMapper and SymbolFonts stand in for Office fonts. familiesFor gives an ordered
 * list: its first entry is the Latin replacement and its second is the Chinese fallback.
 * bulletCharacter turns a bullet stored in a symbol font into the Unicode character it pictures,
 * and toUnicode does the same for whole runs of text. Both parameterised suites name each instance
 * after its case's name field.
 */
#include "FontMapper.h"
#include "SymbolFonts.h"

#include <gtest/gtest.h>

namespace calvenne::render {
namespace {

// One name lookup: name labels the test instance, office is the font name as a document stores it,
// and family is the expected first entry of the list.
struct FontCase {
    const char *name;
    const char16_t *office;
    const char *family;
};

class FontMapperTest : public testing::TestWithParam<FontCase> {};

TEST_P(FontMapperTest, MapsOfficeNamesToTheInstalledStandIns)
{
    // The names are UTF-16 literals read with fromUtf16, so the Chinese names need no other
    // encoding.
    const QStringList families = FontMapper::familiesFor(QString::fromUtf16(GetParam().office));
    ASSERT_FALSE(families.isEmpty());
    // Only the first family is compared; the later entries are the fallbacks tested further down.
    EXPECT_EQ(families.front(), QLatin1String(GetParam().family));
}

INSTANTIATE_TEST_SUITE_P(
    Names, FontMapperTest,
    testing::Values(FontCase{"Arial", u"Arial", "Liberation Sans"},
                    FontCase{"AnyCase", u"times new roman", "Liberation Serif"},
                    FontCase{"CourierNew", u"Courier New", "Liberation Mono"},
                    FontCase{"Calibri", u"Calibri", "Carlito"},
                    FontCase{"Cambria", u"Cambria", "Caladea"},
                    FontCase{"SimSun", u"SimSun", "Noto Serif CJK SC"},
                    FontCase{"SongTi", u"宋体", "Noto Serif CJK SC"},
                    FontCase{"YaHei", u"微软雅黑", "Noto Sans CJK SC"},
                    FontCase{"SimHei", u"SimHei", "Noto Sans CJK SC"},
                    FontCase{"YouYuan", u"幼圆", "Noto Sans CJK SC"},
                    FontCase{"Verdana", u"Verdana", "DejaVu Sans"},
                    FontCase{"Georgia", u"Georgia", "DejaVu Serif"},
                    FontCase{"Consolas", u"Consolas", "DejaVu Sans Mono"},
                    // The system's own substitutes, where it has them.
                    FontCase{"ArialNarrow", u"Arial Narrow", "Nimbus Sans Narrow"},
                    FontCase{"PalatinoLinotype", u"Palatino Linotype", "P052"},
                    FontCase{"CenturySchoolbook", u"Century Schoolbook", "C059"},
                    // Not the faces the system prefers for a generic family
                    // that a family only belongs to: a script face for Comic
                    // Sans, dingbats for Impact.
                    FontCase{"ComicSans", u"Comic Sans MS", "DejaVu Sans"},
                    FontCase{"Impact", u"Impact", "DejaVu Sans"},
                    FontCase{"Symbol", u"Symbol", "DejaVu Sans"},
                    FontCase{"Unknown", u"Some Font Nobody Has", "DejaVu Sans"}),
    [](const auto &info) { return std::string(info.param.name); });

// Chinese characters in a Latin font fall back to the Simplified Chinese
// face of the same style, never to a Japanese or Korean one.
TEST(FontMapperTest, FallsBackToTheSimplifiedChineseFaceOfTheSameStyle)
{
    // value(1) gives an empty string when the list has only one entry, so a missing fallback fails
    // the comparison instead of reading past the list.
    EXPECT_EQ(FontMapper::familiesFor(QStringLiteral("Times New Roman")).value(1),
              QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(FontMapper::familiesFor(QStringLiteral("Arial")).value(1),
              QStringLiteral("Noto Sans CJK SC"));
    // The second argument, an East Asian font name, decides the fallback: Arial alone gets the
    // sans face, but together with 宋体 it gets the serif one.
    EXPECT_EQ(FontMapper::familiesFor(QStringLiteral("Arial"), QStringLiteral("宋体")).value(1),
              QStringLiteral("Noto Serif CJK SC"));
}

// stored is the code point in the document, font is the run's font name, and shown is the expected
// Unicode character.
struct BulletCase {
    const char *name;
    char16_t stored;
    const char *font;
    char16_t shown;
};

class BulletCharacterTest : public testing::TestWithParam<BulletCase> {};

TEST_P(BulletCharacterTest, TurnsSymbolFontBulletsIntoUnicode)
{
    // A character in a font that is not a symbol font comes back unchanged, as the Arial case
    // checks.
    EXPECT_EQ(
        FontMapper::bulletCharacter(QChar(GetParam().stored), QString::fromLatin1(GetParam().font)),
        QChar(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Bullets, BulletCharacterTest,
    testing::Values(BulletCase{"SymbolDot", 0x00B7, "Symbol", 0x2022},
                    BulletCase{"SymbolThroughPrivateUse", 0xF0B7, "Symbol", 0x2022},
                    BulletCase{"WingdingsSquare", 0xF0A7, "Wingdings", 0x25AA},
                    BulletCase{"WingdingsArrow", 0x00D8, "Wingdings", 0x27A2},
                    BulletCase{"WingdingsDiamond", 0x0077, "Wingdings", 0x25C6},
                    BulletCase{"SymbolGreek", 0x0072, "Symbol", 0x03C1},
                    BulletCase{"SymbolMathThroughPrivateUse", 0xF0BB, "Symbol", 0x2248},
                    BulletCase{"SortsCircle", 0x006C, "Monotype Sorts", 0x25CF},
                    BulletCase{"SortsArrowhead", 0x00E4, "Monotype Sorts", 0x27A4},
                    BulletCase{"DingbatsCircledDigit", 0x00AC, "Zapf Dingbats", 0x2460},
                    BulletCase{"PlainFontKeepsItsCharacter", 0x2013, "Arial", 0x2013}),
    [](const auto &info) { return std::string(info.param.name); });

// Runs of text in a symbol font show the same pictures in Unicode; breaks
// and tabs stay.
TEST(SymbolFontsTest, TurnsTextOfSymbolFontsIntoUnicode)
{
    // In Symbol, the letters a, b and p become α, β and π, while the tab and the vertical tab pass
    // through unchanged.
    EXPECT_EQ(SymbolFonts::toUnicode(QStringLiteral("a\tb\vp"), QStringLiteral("Symbol")),
              QStringLiteral("α\tβ\vπ"));
    EXPECT_EQ(SymbolFonts::toUnicode(QStringLiteral("abc"), QStringLiteral("Arial")),
              QStringLiteral("abc"));
    // Symbols inserted into other text, from the font the text names, or
    // Symbol.
    EXPECT_EQ(SymbolFonts::toUnicode(QStringLiteral("\uF0E8 go"), QStringLiteral("Tahoma"),
                                     QStringLiteral("Wingdings")),
              QStringLiteral("\u2794 go"));
    // A private-use character such as 0xF0E8 is read in the font named by the third argument when
    // one is given, as Wingdings is under Tahoma; otherwise it is read in Symbol, so 0xF0B3 in
    // Times becomes ≥.
    EXPECT_EQ(SymbolFonts::toUnicode(QStringLiteral("M\uF0B31"), QStringLiteral("Times")),
              QStringLiteral("M\u22651"));
}

} // namespace
} // namespace calvenne::render
