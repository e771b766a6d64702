/*
 * Describes a font name for the savers' font tables. A name in the fixed table of Chinese faces
 * gets the table's other name as its alternate, charset 134 and the table's family. It matches
 * exactly by its Chinese name or case-insensitively by its Latin one. Any other name takes its
 * charset from the script it is written in and its family from three fixed lists of Latin faces.
 * It stays Unknown when no list holds it.
 */
#include "FontCatalog.h"

#include <array>

namespace calvenne::wordprocessor {

namespace {

struct KnownFont {
    const char16_t *name;
    const char16_t *alternateName;
    FontFamilyClass family;
};

// The faces that Chinese office documents use most, with the names the same
// fonts carry on non-Chinese systems.
constexpr std::array kKnownEastAsianFonts{
    KnownFont{u"宋体", u"SimSun", FontFamilyClass::Roman},
    KnownFont{u"新宋体", u"NSimSun", FontFamilyClass::Modern},
    KnownFont{u"黑体", u"SimHei", FontFamilyClass::Swiss},
    KnownFont{u"幼圆", u"YouYuan", FontFamilyClass::Swiss},
    KnownFont{u"楷体", u"KaiTi", FontFamilyClass::Roman},
    KnownFont{u"楷体_GB2312", u"KaiTi_GB2312", FontFamilyClass::Roman},
    KnownFont{u"仿宋", u"FangSong", FontFamilyClass::Roman},
    KnownFont{u"仿宋_GB2312", u"FangSong_GB2312", FontFamilyClass::Roman},
    KnownFont{u"隶书", u"LiSu", FontFamilyClass::Roman},
    KnownFont{u"华文细黑", u"STXihei", FontFamilyClass::Swiss},
    KnownFont{u"微软雅黑", u"Microsoft YaHei", FontFamilyClass::Swiss},
};

constexpr std::array kSwissFonts{u"Arial",    u"Helvetica",    u"Trebuchet MS",
                                 u"Verdana",  u"Tahoma",       u"Calibri",
                                 u"Segoe UI", u"Arial Narrow", u"Century Gothic"};
constexpr std::array kRomanFonts{u"Times New Roman",  u"Times",    u"Georgia",
                                 u"Cambria",          u"Garamond", u"Book Antiqua",
                                 u"Palatino Linotype"};
constexpr std::array kModernFonts{u"Courier New", u"Courier", u"Consolas", u"Lucida Console"};

template <typename List>
bool contains(const List &list, const QString &name)
{
    for (const char16_t *entry : list) {
        // Case is ignored, so arial and ARIAL both match Arial.
        if (name.compare(QStringView(entry), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The character set a name written in its own script implies.
int charsetOfScript(const QString &name)
{
    bool han = false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Kana or hangul decides at once, even after Han characters. Han only sets a flag, so a
        // name of Han characters alone yields 134 and a purely Latin name yields 0.
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0xFF66 && u <= 0xFF9F))
            return 128; // kana: a Japanese face
        if ((u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x1100 && u <= 0x11FF))
            return 129; // hangul: a Korean face
        if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF))
            han = true;
    }
    return han ? 134 : 0;
}

} // namespace

FontDescription FontCatalog::describe(const QString &name)
{
    FontDescription description;
    description.name = name;
    for (const KnownFont &known : kKnownEastAsianFonts) {
        if (name == QStringView(known.name)
            || name.compare(QStringView(known.alternateName), Qt::CaseInsensitive) == 0) {
            // The alternate is always the name that was not given. Passing simhei matches
            // case-insensitively and returns the Chinese name as the alternate.
            description.alternateName = name == QStringView(known.name)
                                            ? QString::fromUtf16(known.alternateName)
                                            : QString::fromUtf16(known.name);
            description.charset = 134;
            description.family = known.family;
            description.eastAsian = true;
            return description;
        }
    }
    description.charset = charsetOfScript(name);
    // Any nonzero charset found from the script marks the face as East Asian.
    description.eastAsian = description.charset != 0;
    // The family lists are checked after the charset, so a CJK-named face outside the table keeps
    // the Unknown family.
    if (contains(kSwissFonts, name))
        description.family = FontFamilyClass::Swiss;
    else if (contains(kRomanFonts, name))
        description.family = FontFamilyClass::Roman;
    else if (contains(kModernFonts, name))
        description.family = FontFamilyClass::Modern;
    return description;
}

} // namespace calvenne::wordprocessor
